#include "duzazore/entry/ui/CFaireTousDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/entry/CFaireTousState.h"
#include "duzazore/shell/ui/CMySpinCtrl.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(CFaireTousState::kTemplate) * 100000u + unsigned(control)));
}

QComboBox* Combo(QWidget* parent, int id, const std::vector<std::pair<std::string, int>>& entries,
                 int selected)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::number(id));
    for (const auto& [text, data] : entries) {
        combo->addItem(platformui::ToQt(text), data);
        if (data == selected)
            combo->setCurrentIndex(combo->count() - 1);
    }
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

}  // namespace

CFaireTousDlg::CFaireTousDlg(CFaireTousState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_periods(Combo(this, CFaireTousState::kPeriods, state.PeriodEntries(), state.m_period))
    , m_groups(Combo(this, CFaireTousState::kGroups, state.GroupEntries(), state.m_groupIndex))
    , m_date(new QLineEdit(platformui::ToQt(state.DateText()), this))
{
    setObjectName("CFaireTousDlg");
    setWindowTitle(Text(0));
    m_date->setObjectName(QString::number(CFaireTousState::kDate));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(Text(CFaireTousState::kPeriods), m_periods);
    form->addRow(Text(CFaireTousState::kGroups), m_groups);
    auto* date = new QHBoxLayout;
    date->setSpacing(0);
    date->addWidget(m_date);
    auto* spin = new CMySpinCtrl(this);
    spin->CreateBeside(m_date, 0);
    spin->SetDateFormat(state.m_document.GetDefaultFormat());
    spin->SetRange(1, -1);
    spin->setFixedWidth(14);
    date->addWidget(spin);
    auto* dateLabel = new QLabel(Text(CFaireTousState::kDate), this);
    dateLabel->setBuddy(m_date);
    form->addRow(dateLabel, date);
    layout->addLayout(form);
    layout->addLayout(OkCancelRow(this, CFaireTousState::kTemplate));
    // Until a date is typed, the date proposed is the chosen month's pay day.
    connect(m_periods, &QComboBox::currentIndexChanged, this, [this] {
        if (m_date->isModified())
            return;
        m_state.ChoosePeriod(m_periods->currentData().toInt());
        m_date->setText(platformui::ToQt(m_state.DateText()));
    });
}

void CFaireTousDlg::accept()
{
    m_state.m_period = m_periods->currentData().toInt();
    m_state.m_groupIndex = m_groups->currentData().toInt();
    m_state.OnOK(platformui::FromQt(m_date->text()));
    QDialog::accept();
}

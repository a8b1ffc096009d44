/*
 * Asks for the date, period and file of a salary import. The constructor fills the widgets from
 * the state and the document, and accept copies them back, so Cancel leaves the date and period in
 * the state as they were. The path is the exception, since browsing writes it to the state at
 * once.
 */
#include "duzazore/exchange/ui/CImportDuzazoreDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/exchange/CImportDuzazoreState.h"
#include "duzazore/exchange/ui/ExportDialogText.h"
#include "duzazore/shell/ui/CMySpinCtrl.h"
#include "platformui/QtText.h"

namespace {

using State = CImportDuzazoreState;

QString Text(int control)
{
    return ExportText(State::kTemplate, control);
}

}  // namespace

CImportDuzazoreDlg::CImportDuzazoreDlg(CImportDuzazoreState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_date(ExportNamed(new QLineEdit(platformui::ToQt(state.m_dateText), this), State::kDate))
    , m_period(ExportNamed(new QComboBox(this), State::kPeriod))
    , m_file(ExportNamed(new QLineEdit(QString::fromStdString(state.m_path), this), State::kFile))
{
    setObjectName("CImportDuzazoreDlg");
    setWindowTitle(Text(0));
    const CDuzazoreDoc& doc = state.Document();
    // Periods are added in order from 0, so the combo's index is the period number that accept
    // stores.
    for (int period = 0; period < doc.GetPeriodCount(); ++period)
        m_period->addItem(platformui::ToQt(doc.GetPeriodName(period)));
    m_period->setCurrentIndex(state.m_period);
    m_date->setFixedWidth(fontMetrics().horizontalAdvance("00.00.00000") + 12);
    m_file->setMinimumWidth(fontMetrics().averageCharWidth() * 48);

    auto* date = new QHBoxLayout;
    date->setSpacing(0);
    date->addWidget(m_date);
    auto* spin = new CMySpinCtrl(this);
    spin->CreateBeside(m_date, 0);
    spin->SetDateFormat(doc.GetDefaultFormat());
    // The spin may leave the year by 366 days on either side: a year with days 1000 to 1364 gives
    // 634 to 1730.
    spin->SetRange(doc.GetYearFirstDay() - 366, doc.GetYearLastDay() + 366);
    spin->setFixedWidth(14);
    date->addWidget(spin);
    date->addStretch();

    auto* browse = ExportNamed(new QPushButton(Text(State::kBrowse), this), State::kBrowse);
    auto* file = new QHBoxLayout;
    file->addWidget(m_file, 1);
    file->addWidget(browse);
    // The path typed so far is stored first, so that Browse starts from the box and not from an
    // older value. The box then shows whatever path the state holds afterwards.
    connect(browse, &QPushButton::clicked, this, [this] {
        m_state.m_path = m_file->text().toStdString();
        m_state.Browse();
        m_file->setText(QString::fromStdString(m_state.m_path));
    });

    auto* form = new QFormLayout;
    form->addRow(Text(State::kDate), date);
    form->addRow(Text(State::kPeriod), m_period);
    form->addRow(Text(State::kFile), file);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ExportOkCancel(*this));
}

// The date is passed on as typed, with no check here. The path crosses as UTF-8 in both
// directions, while the date goes through the platformui conversion.
void CImportDuzazoreDlg::accept()
{
    m_state.m_dateText = platformui::FromQt(m_date->text());
    m_state.m_period = m_period->currentIndex();
    m_state.m_path = m_file->text().toStdString();
    QDialog::accept();
}

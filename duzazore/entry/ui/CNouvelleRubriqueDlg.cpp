#include "duzazore/entry/ui/CNouvelleRubriqueDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CNouvelleRubriqueState.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

using S = CNouvelleRubriqueState;
constexpr int t = S::kTemplate;

QString Text(int id)
{
    return platformui::ToQt(LangString(unsigned(t) * 100000 + unsigned(id)));
}

}  // namespace

CNouvelleRubriqueDlg::CNouvelleRubriqueDlg(CNouvelleRubriqueState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_bases(new QComboBox(this))
{
    setObjectName("CNouvelleRubriqueDlg");
    setWindowTitle(Text(0));
    state.Open();
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    auto* prefix = new QLabel(platformui::ToQt(state.m_prefix), this);
    prefix->setObjectName(QString::number(S::kPrefixLabel));
    auto* name = new QLineEdit(platformui::ToQt(state.m_name), this);
    name->setObjectName(QString::number(S::kName));
    name->setMinimumWidth(260);
    nameRow->addWidget(prefix);
    nameRow->addWidget(name, 1);
    layout->addLayout(nameRow);
    connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_state.SetName(platformui::FromQt(text));
        Refresh();
    });
    for (int id : {S::kDeterminant, S::kCoefficient}) {
        auto* box = new QCheckBox(Text(id), this);
        box->setObjectName(QString::number(id));
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
            if (!m_refreshing) {
                m_state.SetCheck(id, on);
                Refresh();
            }
        });
    }
    auto* units = new QHBoxLayout;
    units->addSpacing(20);
    for (int id : {S::kNombre, S::kHeures, S::kJours, S::kPourcent}) {
        auto* radio = new QRadioButton(Text(id), this);
        radio->setObjectName(QString::number(id));
        units->addWidget(radio);
        connect(radio, &QRadioButton::toggled, this, [this, id](bool on) {
            if (on && !m_refreshing) {
                m_state.SetUnitRadio(id);
                Refresh();
            }
        });
    }
    units->addStretch();
    layout->addLayout(units);
    auto* label = new QLabel(Text(S::kBaseLabel), this);
    label->setObjectName(QString::number(S::kBaseLabel));
    layout->addWidget(label);
    m_bases->setObjectName(QString::number(S::kBaseCombo));
    layout->addWidget(m_bases);
    connect(m_bases, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_refreshing)
            m_state.SelectBase(index);
    });
    auto* employer = new QCheckBox(Text(S::kEmployerPart), this);
    employer->setObjectName(QString::number(S::kEmployerPart));
    layout->addWidget(employer);
    connect(employer, &QCheckBox::toggled, this, [this](bool on) { m_state.SetCheck(S::kEmployerPart, on); });
    layout->addLayout(OkCancelRow(this, t));
    Refresh();
    name->setFocus();
}

void CNouvelleRubriqueDlg::Refresh()
{
    m_refreshing = true;
    for (int id : {S::kDeterminant, S::kCoefficient}) {
        if (auto* box = findChild<QCheckBox*>(QString::number(id)))
            box->setChecked(m_state.IsChecked(id));
    }
    for (int id : {S::kNombre, S::kHeures, S::kJours, S::kPourcent}) {
        if (auto* radio = findChild<QRadioButton*>(QString::number(id))) {
            radio->setChecked(m_state.UnitRadio() == id);
            radio->setEnabled(m_state.AreUnitsEnabled());
        }
    }
    const bool bases = m_state.IsBaseShown();
    findChild<QLabel*>(QString::number(S::kBaseLabel))->setVisible(bases);
    m_bases->setVisible(bases);
    if (bases) {
        m_bases->clear();
        for (const S::Entry& entry : m_state.BaseEntries())
            m_bases->addItem(platformui::ToQt(entry.text), entry.value);
        m_bases->setCurrentIndex(m_state.SelectedBase());
    }
    findChild<QCheckBox*>(QString::number(S::kEmployerPart))->setVisible(m_state.IsEmployerShown());
    if (auto* ok = findChild<QPushButton*>("1"))
        ok->setEnabled(m_state.IsOkEnabled());
    m_refreshing = false;
}

void CNouvelleRubriqueDlg::accept()
{
    if (!m_state.IsOkEnabled())
        return;
    m_state.OnOK();
    QDialog::accept();
}

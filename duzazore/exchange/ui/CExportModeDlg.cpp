/*
 * Edits a copy of the export mode in widgets: the constructor loads them from the state and accept
 * writes them back. Nothing is stored in between, so cancelling leaves the state as it was.
 */
#include "duzazore/exchange/ui/CExportModeDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/exchange/CExportModeState.h"
#include "duzazore/exchange/ui/ExportDialogText.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

QString Text(int control)
{
    return ExportText(CExportModeState::kTemplate, control);
}

}  // namespace

CExportModeDlg::CExportModeDlg(CExportModeState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_names(ExportNamed(new QCheckBox(Text(CExportModeState::kNames), this), CExportModeState::kNames))
    , m_prefix(ExportNamed(new QCheckBox(Text(CExportModeState::kPrefix), this), CExportModeState::kPrefix))
    , m_quotes(ExportNamed(new QCheckBox(Text(CExportModeState::kQuotes), this), CExportModeState::kQuotes))
    , m_separator(ExportNamed(new QComboBox(this), CExportModeState::kSeparator))
{
    setObjectName("CExportModeDlg");
    setWindowTitle(Text(0));
    for (const std::string& label : CExportModeState::SeparatorLabels())
        m_separator->addItem(platformui::ToQt(label));
    // The boxes are set before toggled is connected, so UpdatePrefix is called once by hand to get
    // the starting state right.
    m_names->setChecked(m_state.NamesChecked());
    m_prefix->setChecked(m_state.PrefixChecked());
    m_quotes->setChecked(m_state.m_quotes);
    m_separator->setCurrentIndex(m_state.m_separator);
    connect(m_names, &QCheckBox::toggled, this, [this] { UpdatePrefix(); });
    UpdatePrefix();

    auto* form = new QFormLayout;
    form->addRow(m_names);
    form->addRow(m_prefix);
    form->addRow(m_quotes);
    form->addRow(Text(CExportModeState::kSeparator), m_separator);
    QDialogButtonBox* buttons = ExportOkCancel(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// The prefix option applies only along with the names. Disabling the box keeps its check mark, so
// it comes back when the names are switched on again.
void CExportModeDlg::UpdatePrefix()
{
    m_prefix->setEnabled(m_names->isChecked());
}

// SetNames gets the prefix mark even if its box is disabled. The separator is stored as its line
// in SeparatorLabels().
void CExportModeDlg::accept()
{
    m_state.SetNames(m_names->isChecked(), m_prefix->isChecked());
    m_state.m_quotes = m_quotes->isChecked();
    m_state.m_separator = m_separator->currentIndex();
    QDialog::accept();
}

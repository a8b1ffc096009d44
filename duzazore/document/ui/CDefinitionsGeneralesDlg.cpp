#include "duzazore/document/ui/CDefinitionsGeneralesDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDefinitionsGeneralesState.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/DlgHelpers.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

using State = CDefinitionsGeneralesState;
constexpr int kHelp = 57670;

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + control)));
}

}  // namespace

CDefinitionsGeneralesDlg::CDefinitionsGeneralesDlg(CDefinitionsGeneralesState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName("CDefinitionsGeneralesDlg");
    setWindowTitle(Text(0));
    auto* layout = new QVBoxLayout(this);
    AddCheckBox(this, layout, State::kTemplate, State::kAcSameAsAvs, state.m_acSameAsAvs);
    AddCheckBox(this, layout, State::kTemplate, State::kProfessionalSameAsAvs, state.m_professionalSameAsAvs);
    AddCheckBox(this, layout, State::kTemplate, State::kAlwaysSave, state.m_alwaysSave);
    layout->addSpacing(8);
    QHBoxLayout* row = OkCancelRow(this, State::kTemplate);
    auto* help = new QPushButton(Text(kHelp), this);
    help->setObjectName(QString::number(kHelp));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this,
            [] { ShowHelp(ProgramHelpFile(), 0x20000 + State::kTemplate, 1); });
    row->insertWidget(0, help);
    layout->addLayout(row);
}

void CDefinitionsGeneralesDlg::accept()
{
    m_state.m_acSameAsAvs = GetDlgCheck(this, State::kAcSameAsAvs) == 1;
    m_state.m_professionalSameAsAvs = GetDlgCheck(this, State::kProfessionalSameAsAvs) == 1;
    m_state.m_alwaysSave = GetDlgCheck(this, State::kAlwaysSave) == 1;
    QDialog::accept();
}

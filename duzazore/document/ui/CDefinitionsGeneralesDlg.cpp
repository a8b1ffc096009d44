#include "duzazore/document/ui/CDefinitionsGeneralesDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDefinitionsGeneralesState.h"
#include "duzazore/shell/HelpTopics.h"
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
    const std::pair<int, bool> boxes[] = {{State::kAcSameAsAvs, state.m_acSameAsAvs},
                                          {State::kProfessionalSameAsAvs, state.m_professionalSameAsAvs},
                                          {State::kAlwaysSave, state.m_alwaysSave}};
    for (const auto& [id, checked] : boxes) {
        auto* box = new QCheckBox(Text(id), this);
        box->setObjectName(QString::number(id));
        box->setChecked(checked);
        layout->addWidget(box);
    }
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
    const auto checked = [this](int id) { return findChild<QCheckBox*>(QString::number(id))->isChecked(); };
    m_state.m_acSameAsAvs = checked(State::kAcSameAsAvs);
    m_state.m_professionalSameAsAvs = checked(State::kProfessionalSameAsAvs);
    m_state.m_alwaysSave = checked(State::kAlwaysSave);
    QDialog::accept();
}

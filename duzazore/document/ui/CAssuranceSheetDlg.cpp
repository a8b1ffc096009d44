#include "duzazore/document/ui/CAssuranceSheetDlg.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CAssuranceSheetState.h"
#include "duzazore/document/ui/CAssurancePage.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"
#include "platformui/WindowHelp.h"

namespace {

constexpr uint32_t kDialogHelp = 0x20000;
constexpr int kShowTopic = 1;

// A page's caption, without the blanks that widen its tab.
QString Caption(int page)
{
    return platformui::ToQt(TrimBlanks(LangString(unsigned(page * 100000))));
}

}  // namespace

CAssuranceSheetDlg::CAssuranceSheetDlg(CAssuranceSheetState& state, QWidget* parent)
    : QDialog(parent)
    , m_sickness(new CAssurancePage(state.m_sickness, CAssuranceSheetState::kSicknessPage))
    , m_lpp(new CAssurancePage(state.m_lpp, CAssuranceSheetState::kLppPage))
{
    setObjectName("CAssuranceSheetDlg");
    setWindowTitle(platformui::ToQt(LangString(CAssuranceSheetState::kTemplate)));
    auto* tabs = new QTabWidget(this);
    tabs->addTab(m_sickness, Caption(CAssuranceSheetState::kSicknessPage));
    tabs->addTab(m_lpp, Caption(CAssuranceSheetState::kLppPage));
    // F1 on a page opens that page's help.
    for (const auto& [page, id] : {std::pair{m_sickness, CAssuranceSheetState::kSicknessPage},
                                   std::pair{m_lpp, CAssuranceSheetState::kLppPage}})
        platformui::SetWindowHelp(
            page, [topic = uint32_t(id)] { ShowHelp(ProgramHelpFile(), kDialogHelp + topic, kShowTopic); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(OkCancelRow(this, CAssuranceSheetState::kSicknessPage));
    findChild<QPushButton*>(QString::number(platform::kOk))->setEnabled(state.m_canStore);
}

void CAssuranceSheetDlg::accept()
{
    m_sickness->StorePending();
    m_lpp->StorePending();
    QDialog::accept();
}

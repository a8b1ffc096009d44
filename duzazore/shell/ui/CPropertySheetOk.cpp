#include "duzazore/shell/ui/CPropertySheetOk.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/CPropertyPageOk.h"
#include "platformui/QtText.h"
#include "platformui/WindowHelp.h"

namespace {

constexpr uint32_t kHelpResource = 0x20000;
constexpr int kHelpContext = 1;

}  // namespace

CPropertySheetOk::CPropertySheetOk(int captionId, QWidget* parent)
    : QDialog(parent)
    , m_tabs(new QTabWidget(this))
{
    setWindowTitle(platformui::ToQt(LangString(captionId)));
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    m_ok->setObjectName("1");
    cancel->setObjectName("2");
    // A sheet has no template: its buttons' texts are numbered by their ids.
    m_ok->setText(platformui::ToQt(LangString(1)));
    cancel->setText(platformui::ToQt(LangString(2)));
    QPushButton* help = buttons->button(QDialogButtonBox::Help);
    help->setObjectName(QString::number(kHelpButton));
    help->setText(platformui::ToQt(LangString(kHelpText)));
    connect(help, &QPushButton::clicked, this, &CPropertySheetOk::OnHelp);
    platformui::SetWindowHelp(this, [this] { OnHelp(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { OnTabChanged(index); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

void CPropertySheetOk::AddPage(CPropertyPageOk* page)
{
    m_pages.push_back(page);
    m_tabs->addTab(page, platformui::ToQt(LangString(page->CaptionId())));
}

void CPropertySheetOk::Prepare(bool okEnabled)
{
    m_ok->setEnabled(okEnabled);
    m_ok->setDefault(okEnabled);
}

int CPropertySheetOk::DoModal(bool okEnabled)
{
    Prepare(okEnabled);
    return exec();
}

CPropertyPageOk* CPropertySheetOk::ActivePage() const
{
    return m_pages.empty() ? nullptr : m_pages[m_tabs->currentIndex()];
}

void CPropertySheetOk::accept()
{
    // Enter or a script must not close a sheet whose OK is off.
    if (!m_ok->isEnabled())
        return;
    if (CPropertyPageOk* page = ActivePage(); page && !page->Leave())
        return;
    for (CPropertyPageOk* page : m_pages)
        page->OnOK();
    QDialog::accept();
}

void CPropertySheetOk::OnHelp()
{
    if (CPropertyPageOk* page = ActivePage())
        ShowHelp(ProgramHelpFile(), kHelpResource + uint32_t(page->TemplateId()), kHelpContext);
}

void CPropertySheetOk::OnTabChanged(int index)
{
    if (index == m_shown || m_shown >= int(m_pages.size()))
        return;
    if (!m_pages[m_shown]->Leave()) {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(m_shown);
        return;
    }
    m_shown = index;
}

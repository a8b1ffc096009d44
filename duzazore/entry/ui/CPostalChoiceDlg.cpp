#include "duzazore/entry/ui/CPostalChoiceDlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CPostalChoiceState.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

constexpr int kHelp = 9;

}  // namespace

CPostalChoiceDlg::CPostalChoiceDlg(CPostalChoiceState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_list(new QListWidget(this))
{
    constexpr int t = CPostalChoiceState::kTemplate;
    setObjectName("CPostalChoiceDlg");
    setWindowTitle(platformui::ToQt(LangString(t * 100000)));
    auto* layout = new QVBoxLayout(this);
    m_list->setObjectName(QString::number(CPostalChoiceState::kList));
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    m_list->setFont(fixed);
    for (const std::string& entry : state.m_entries)
        m_list->addItem(platformui::ToQt(entry));
    m_list->setCurrentRow(state.m_selected);
    m_list->setMinimumSize(340, 180);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CPostalChoiceDlg::accept);
    layout->addWidget(m_list);
    QHBoxLayout* buttons = OkCancelRow(this, t);
    auto* help = new QPushButton(platformui::ToQt(LangString(t * 100000 + kHelp)), this);
    help->setObjectName(QString::number(kHelp));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(ProgramHelpFile(), 0x20000 + t, 1); });
    buttons->addWidget(help);
    layout->addLayout(buttons);
    // The list holds the focus, so that Enter takes the selected town with
    // "OK" and no other button becomes the default.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    m_list->setFocus();
}

void CPostalChoiceDlg::accept()
{
    m_state.m_selected = m_list->currentRow();
    if (m_state.OnOK())
        QDialog::accept();
}

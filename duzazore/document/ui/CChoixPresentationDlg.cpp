#include "duzazore/document/ui/CChoixPresentationDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/shell/CAppProfile.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "kestromui/DialogPlacement.h"
#include "platformui/QtText.h"

namespace {

using State = CChoixPresentationState;
constexpr unsigned kStrFirstLanguage = 20;  // "Français", then the others

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + control)));
}

template <class Widget> Widget* Named(Widget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

QPushButton* Button(QWidget* parent, int id)
{
    auto* button = Named(new QPushButton(Text(id), parent), id);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CChoixPresentationDlg::CChoixPresentationDlg(CChoixPresentationState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_tabs(Named(new QTabBar(this), State::kTabs))
    , m_name(Named(new QLineEdit(this), State::kName))
    , m_list(Named(new QListWidget(this), State::kList))
    , m_create(Button(this, State::kCreate))
    , m_duplicate(Button(this, State::kDuplicate))
    , m_delete(Button(this, State::kDelete))
    , m_screen(Named(new QRadioButton(Text(State::kScreen), this), State::kScreen))
    , m_printer(Named(new QRadioButton(Text(State::kPrinter), this), State::kPrinter))
    , m_models(Named(new QCheckBox(Text(State::kModels), this), State::kModels))
    , m_comment(Named(new QPlainTextEdit(this), State::kComment))
{
    setObjectName("CChoixPresentationDlg");
    setWindowTitle(Text(0));
    for (int language = 0; language < State::kLanguages; ++language)
        m_tabs->addTab(platformui::ToQt(LangString(kStrFirstLanguage + unsigned(language))));
    m_tabs->setCurrentIndex(state.Language());
    m_list->setMinimumSize(280, 220);
    m_comment->setMinimumHeight(60);
    auto* importButton = Button(this, State::kImport);
    auto* exportButton = Button(this, State::kExport);
    m_setup = Button(this, State::kPrintSetup);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_create, m_duplicate, m_delete})
        buttons->addWidget(button);
    buttons->addSpacing(12);
    buttons->addWidget(importButton);
    buttons->addWidget(exportButton);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->addWidget(m_name);
    names->addWidget(m_list, 1);
    top->addLayout(names, 1);
    top->addLayout(buttons);
    auto* use = new QHBoxLayout;
    use->addWidget(Named(new QLabel(Text(State::kForLabel), this), State::kForLabel));
    use->addWidget(m_screen);
    use->addWidget(m_printer);
    use->addStretch();
    use->addWidget(m_setup);
    auto* page = new QVBoxLayout;
    page->addLayout(top, 1);
    page->addWidget(m_models);
    page->addLayout(use);
    auto* commentLabel = Named(new QLabel(Text(State::kCommentLabel), this), State::kCommentLabel);
    commentLabel->setBuddy(m_comment);
    page->addWidget(commentLabel);
    page->addWidget(m_comment);
    auto* ok = OkCancelRow(this, State::kTemplate);
    auto* help = Button(this, kHelp);
    ok->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(page, 1);
    layout->addLayout(ok);

    connect(help, &QPushButton::clicked, this,
            [] { ShowHelp(ProgramHelpFile(), 0x20000 + State::kTemplate, 1); });
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int language) {
        m_state.SetLanguage(language, Edits());
        Show();
        m_name->end(false);
    });
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_state.TypeName(platformui::FromQt(text));
        ShowList();
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        m_state.Select(m_state.Items()[size_t(row)].slot, Edits());
        Show();
        m_list->setFocus();
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(m_create, &QPushButton::clicked, this, [this] {
        if (m_state.Create(Edits()))
            EditName();
    });
    connect(m_duplicate, &QPushButton::clicked, this, [this] {
        if (m_state.Duplicate(Edits()))
            EditName();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        m_state.Delete();
        Show();
    });
    connect(importButton, &QPushButton::clicked, this, [this] {
        if (m_state.Import(Edits()))
            EditName();
        else
            Show();
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        m_state.Export(Edits());
        Show();
    });
    connect(m_setup, &QPushButton::clicked, this, [this] {
        m_state.PrintSetup(Edits());
        Show();
    });
    connect(m_models, &QCheckBox::toggled, this, [this](bool on) {
        m_state.SetShowModels(on, Edits());
        Show();
    });
    {
        const QSignalBlocker blocker(m_models);
        m_models->setChecked(state.ShowModels());
    }
    Show();
    MakeResizable(this);
    RestoreDlgPlacement(this, CAppProfile::kKey, State::kTemplate);
}

CChoixPresentationState::Edits CChoixPresentationDlg::Edits() const
{
    State::Edits edits;
    edits.name = platformui::FromQt(m_name->text());
    edits.comment = platformui::FromQt(m_comment->toPlainText());
    edits.forPrinter = m_printer->isChecked();
    return edits;
}

void CChoixPresentationDlg::ShowList()
{
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const State::Item& item : m_state.Items())
        m_list->addItem(platformui::ToQt(item.text));
    m_list->setCurrentRow(m_state.SelectedRow());
}

void CChoixPresentationDlg::Show()
{
    ShowList();
    const State::Edits shown = m_state.Shown();
    m_name->setText(platformui::ToQt(shown.name));
    m_comment->setPlainText(platformui::ToQt(shown.comment));
    (shown.forPrinter ? m_printer : m_screen)->setChecked(true);
    const bool editable = m_state.CanEdit();
    m_name->setReadOnly(!editable);
    m_comment->setReadOnly(m_state.CommentReadOnly());
    m_delete->setEnabled(editable);
    m_setup->setEnabled(editable);
    m_screen->setEnabled(editable);
    m_printer->setEnabled(editable);
    m_create->setEnabled(m_state.CanCreate());
    m_duplicate->setEnabled(m_state.CanDuplicate());
}

void CChoixPresentationDlg::EditName()
{
    Show();
    m_name->setFocus();
    m_name->selectAll();
}

void CChoixPresentationDlg::accept()
{
    m_state.Accept(Edits());
    QDialog::accept();
}

void CChoixPresentationDlg::done(int result)
{
    SaveDlgPlacement(this, CAppProfile::kKey, State::kTemplate);
    QDialog::done(result);
}

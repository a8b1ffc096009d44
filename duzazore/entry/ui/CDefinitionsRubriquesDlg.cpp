#include "duzazore/entry/ui/CDefinitionsRubriquesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CDefinitionsRubriquesState.h"
#include "duzazore/entry/ui/CRubriquePage.h"
#include "kestromui/CMyListCtrl.h"
#include "platformui/QtText.h"

namespace {

using S = CDefinitionsRubriquesState;
constexpr int t = S::kTemplate;
constexpr int kLanguageLabelBase = 20;
constexpr int kReasonLabel = 1215;
constexpr int kRightAligned = 4;

QString Text(int id)
{
    return platformui::ToQt(LangString(unsigned(t) * 100000 + unsigned(id)));
}

struct ColumnLabel {
    int id;
    int width;
    bool fixed;
};
constexpr ColumnLabel kColumns[] = {{1240, 50, true}, {1241, 200, false}, {1244, 56, true}};

}  // namespace

CDefinitionsRubriquesDlg::CDefinitionsRubriquesDlg(CDefinitionsRubriquesState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_list(new CMyListCtrl(this))
    , m_position(new QLineEdit(this))
    , m_tabs(new QTabBar(this))
    , m_pageArea(new QVBoxLayout)
    , m_notice(new QLabel(Text(S::kFilterNotice), this))
    , m_reasons(new QComboBox(this))
    , m_reasonLabel(new QLabel(Text(kReasonLabel), this))
{
    setObjectName("CDefinitionsRubriquesDlg");
    setWindowTitle(Text(0));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    // A wider window widens the list too, whose names then show whole.
    body->addWidget(BuildListSide(), 1);
    body->addWidget(BuildPageSide(), 2);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(Text(S::kOk), this);
    ok->setObjectName(QString::number(S::kOk));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(Text(S::kCancelButton), this);
    cancel->setObjectName(QString::number(S::kCancelButton));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_state.OnCancelButton();
        QDialog::reject();
    });
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    m_endStops = {m_reasons, ok, cancel};
    // Page Up/Down and Ctrl+(Shift+)Tab step through the tabs, storing first.
    for (auto [key, step] :
         {std::pair{QKeySequence(Qt::Key_PageDown), 1}, std::pair{QKeySequence(Qt::Key_PageUp), -1},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1}}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] {
            m_state.StepTab(step);
            Refresh();
        });
    }
    m_list->ShowState(m_state.List());
    m_state.Open();
    resize(900, 560);
    Refresh();
}

QWidget* CDefinitionsRubriquesDlg::BuildListSide()
{
    auto* side = new QWidget(this);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* kinds = new QHBoxLayout;
    for (int radio = S::kFirstKindRadio; radio < S::kFirstKindRadio + 4; ++radio) {
        auto* button = new QRadioButton(Text(radio), side);
        button->setObjectName(QString::number(radio));
        connect(button, &QRadioButton::clicked, this, [this, radio] {
            m_state.OnKindRadio(radio);
            Refresh();
        });
        kinds->addWidget(button);
        m_listStops.push_back(button);
    }
    layout->addLayout(kinds);
    m_list->setObjectName(QString::number(S::kList));
    // Room for the model's longest names beside the number columns.
    m_list->setMinimumSize(440, 300);
    for (const ColumnLabel& column : kColumns) {
        auto* label = new QLabel(Text(column.id), m_list);
        label->setObjectName(QString::number(column.id));
        label->hide();
    }
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_refreshing)
            Refresh();
    });
    connect(m_list, &QTreeWidget::itemClicked, this, [this] { Refresh(); });
    layout->addWidget(m_list, 1);
    m_listStops.push_back(m_list);
    m_listStops.push_back(m_position);
    auto* row = new QHBoxLayout;
    m_position->setObjectName(QString::number(S::kPosition));
    m_position->setMaximumWidth(90);
    connect(m_position, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_state.MoveToPosition(platformui::FromQt(text));
        Refresh();
        m_position->setFocus();
    });
    row->addWidget(m_position);
    const auto button = [&](int id, void (S::*command)()) {
        auto* b = new QPushButton(Text(id), side);
        b->setObjectName(QString::number(id));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, command] { Run(command); });
        row->addWidget(b);
        m_listStops.push_back(b);
    };
    button(S::kMoveUp, &S::OnMoveUp);
    button(S::kMoveDown, &S::OnMoveDown);
    layout->addLayout(row);
    row = new QHBoxLayout;
    button(S::kCreate, &S::OnCreate);
    button(S::kDuplicate, &S::OnDuplicate);
    button(S::kSeparator, &S::OnSeparator);
    button(S::kDelete, &S::OnDelete);
    layout->addLayout(row);
    row = new QHBoxLayout;
    auto* filter = new QCheckBox(Text(S::kFilterBox), side);
    filter->setObjectName(QString::number(S::kFilterBox));
    connect(filter, &QCheckBox::clicked, this, [this](bool on) {
        m_state.OnFilterBox(on);
        Refresh();
    });
    row->addWidget(filter);
    m_listStops.push_back(filter);
    button(S::kFilterButton, &S::OnFilterButton);
    auto* language = new QComboBox(side);
    language->setObjectName(QString::number(S::kLanguageCombo));
    for (int l = 0; l < 4; ++l)
        language->addItem(platformui::ToQt(LangString(unsigned(kLanguageLabelBase + l))));
    connect(language, &QComboBox::activated, this, [this](int index) {
        m_state.OnLanguage(index);
        Refresh();
    });
    row->addWidget(language);
    m_listStops.push_back(language);
    layout->addLayout(row);
    row = new QHBoxLayout;
    button(S::kImport, &S::OnImport);
    button(S::kExport, &S::OnExport);
    row->addStretch();
    layout->addLayout(row);
    m_listStops.push_back(m_tabs);
    return side;
}

QWidget* CDefinitionsRubriquesDlg::BuildPageSide()
{
    auto* side = new QWidget(this);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->setObjectName(QString::number(S::kTabs));
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int tab) {
        m_state.OnTab(tab);
        Refresh();
    });
    layout->addWidget(m_tabs);
    m_notice->setObjectName(QString::number(S::kFilterNotice));
    m_pageArea->addWidget(m_notice);
    layout->addLayout(m_pageArea, 1);
    auto* reasons = new QHBoxLayout;
    m_reasonLabel->setObjectName(QString::number(kReasonLabel));
    m_reasons->setObjectName(QString::number(S::kReasonCombo));
    connect(m_reasons, &QComboBox::activated, this, [this](int index) {
        m_state.OnPageIndex(S::kReasonCombo, index);
        Refresh();
    });
    reasons->addWidget(m_reasonLabel);
    reasons->addWidget(m_reasons, 1);
    layout->addLayout(reasons);
    return side;
}

void CDefinitionsRubriquesDlg::Run(void (CDefinitionsRubriquesState::*command)())
{
    (m_state.*command)();
    Refresh();
}

void CDefinitionsRubriquesDlg::Refresh()
{
    m_refreshing = true;
    for (int radio = S::kFirstKindRadio; radio < S::kFirstKindRadio + 4; ++radio) {
        if (auto* button = findChild<QRadioButton*>(QString::number(radio)))
            button->setChecked(m_state.KindRadio() == radio);
    }
    for (int id : {S::kMoveUp, S::kMoveDown, S::kCreate, S::kDuplicate, S::kSeparator, S::kDelete, S::kOk}) {
        if (auto* button = findChild<QPushButton*>(QString::number(id)))
            button->setEnabled(m_state.IsEnabled(id));
    }
    findChild<QCheckBox*>(QString::number(S::kFilterBox))->setChecked(m_state.IsFilterActive());
    findChild<QComboBox*>(QString::number(S::kLanguageCombo))->setCurrentIndex(m_state.Language());
    if (!m_position->hasFocus())
        m_position->setText(platformui::ToQt(m_state.PositionText()));
    while (m_tabs->count() > int(m_state.Tabs().size()))
        m_tabs->removeTab(m_tabs->count() - 1);
    for (size_t i = 0; i < m_state.Tabs().size(); ++i) {
        const QString title = platformui::ToQt(m_state.Tabs()[i]);
        if (int(i) < m_tabs->count())
            m_tabs->setTabText(int(i), title);
        else
            m_tabs->addTab(title);
    }
    m_tabs->setCurrentIndex(m_state.CurrentTab());
    m_tabs->setVisible(m_state.IsTabControlShown());
    const int pageId = m_state.CurrentPage();
    if (m_page != nullptr && m_page->PageId() != pageId) {
        delete m_page;
        m_page = nullptr;
    }
    if (m_page == nullptr && pageId != 0) {
        m_page = new CRubriquePage(
            m_state, [this] { Refresh(); }, this);
        m_pageArea->addWidget(m_page, 1);
        m_page->show();
        ChainTabOrder();
    }
    if (m_page != nullptr)
        m_page->Sync();
    m_notice->setVisible(m_state.IsFilterNoticeShown());
    const bool reasons = m_state.IsReasonShown();
    m_reasonLabel->setVisible(reasons);
    m_reasons->setVisible(reasons);
    if (reasons) {
        m_reasons->clear();
        for (const auto& [text, value] : m_state.ReasonEntries())
            m_reasons->addItem(platformui::ToQt(text), value);
        m_reasons->setCurrentIndex(m_state.ReasonIndex());
    }
    if (const int focus = m_state.TakeFocus(); focus != 0 && m_page != nullptr) {
        if (auto* control = m_page->findChild<QWidget*>(QString::number(focus)))
            control->setFocus();
    }
    m_refreshing = false;
}

void CDefinitionsRubriquesDlg::ChainTabOrder()
{
    std::vector<QWidget*> stops = m_listStops;
    for (QWidget* w = m_page->nextInFocusChain(); m_page->isAncestorOf(w); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != 0)
            stops.push_back(w);
    }
    stops.insert(stops.end(), m_endStops.begin(), m_endStops.end());
    for (size_t i = 0; i + 1 < stops.size(); ++i)
        QWidget::setTabOrder(stops[i], stops[i + 1]);
}

void CDefinitionsRubriquesDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_columnsDone)
        return;
    m_columnsDone = true;
    int left = 0;
    for (const ColumnLabel& column : kColumns)
        left = m_list->PlaceColumn(column.id, left, column.width, column.fixed ? kRightAligned : 0,
                                   column.fixed);
    m_list->StretchColumns();
}

void CDefinitionsRubriquesDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_columnsDone)
        m_list->StretchColumns();
}

void CDefinitionsRubriquesDlg::accept()
{
    if (m_state.OnOK())
        QDialog::accept();
    else
        Refresh();
}

void CDefinitionsRubriquesDlg::reject()
{
    if (m_state.OnCancel())
        QDialog::reject();
    else
        Refresh();
}

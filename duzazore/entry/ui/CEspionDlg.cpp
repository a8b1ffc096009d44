#include "duzazore/entry/ui/CEspionDlg.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CEspionState.h"
#include "duzazore/shell/CAppProfile.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "kestromui/DialogPlacement.h"
#include "platformui/QtText.h"

namespace {

using S = CEspionState;
constexpr int t = S::kTemplate;

QString Text(int id)
{
    return platformui::ToQt(LangString(unsigned(t) * 100000 + unsigned(id)));
}

template <class W> W* Named(int id, W* widget)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

void FillList(QListWidget* list, const std::vector<S::Line>& lines, int selection)
{
    list->clear();
    for (const S::Line& line : lines) {
        auto* row = new QListWidgetItem(platformui::ToQt(line.text), list);
        row->setData(Qt::UserRole, line.data);
    }
    list->setCurrentRow(selection);
}

}  // namespace

CEspionDlg::CEspionDlg(CEspionState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_usedByLabel(Named(S::kUsedByLabel, new QLabel(Text(S::kUsedByLabel), this)))
    , m_usedBy(NewList(S::kUsedByList))
    , m_tabs(Named(S::kTabs, new QTabBar(this)))
    , m_filterLabel(Named(S::kFilterLabel, new QLabel(Text(S::kFilterLabel), this)))
    , m_filter(Named(S::kFilter, new QLineEdit(this)))
    , m_keywordLabel(Named(S::kKeywordLabel, new QLabel(Text(S::kKeywordLabel), this)))
    , m_keyword(Named(S::kKeywordCombo, new QComboBox(this)))
    , m_search(NewList(S::kSearchList))
    , m_usedFields(NewList(S::kUsedFieldsList))
    , m_formula(Named(S::kFormula, new QPlainTextEdit(this)))
    , m_history(NewList(S::kHistoryList))
    , m_calcul(Named(S::kCalcul, new QPushButton(Text(S::kCalcul), this)))
{
    setObjectName("CEspionDlg");
    m_state.Open();
    setWindowTitle(platformui::ToQt(m_state.Caption()));

    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    for (int i = 0; i < S::kBoxes; ++i) {
        m_boxes[size_t(i)] = Named(S::kFirstBox + i, new QCheckBox(this));
        boxes->addWidget(m_boxes[size_t(i)]);
        connect(m_boxes[size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            if (m_showing)
                return;
            m_state.OnBox(i, on);
            Refresh();
        });
    }
    boxes->addStretch(1);
    layout->addLayout(boxes);
    layout->addWidget(m_usedByLabel);
    m_usedBy->setMinimumHeight(120);
    layout->addWidget(m_usedBy, 1);
    m_tabs->setExpanding(false);
    // Every page's tab stays readable: the window is at least as wide as
    // the five of them.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);
    for (int page = 0; page < S::kPages; ++page)
        m_tabs->addTab(Text(S::kFirstPageLabel + page));
    m_tabs->setMinimumWidth(m_tabs->sizeHint().width());
    layout->addWidget(m_tabs);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(m_filterLabel);
    filterRow->addWidget(m_filter, 1);
    filterRow->addWidget(m_keywordLabel);
    filterRow->addWidget(m_keyword, 1);
    layout->addLayout(filterRow);
    for (QWidget* page : {static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_usedFields),
                          static_cast<QWidget*>(m_formula), static_cast<QWidget*>(m_history)}) {
        page->setMinimumHeight(160);
        layout->addWidget(page, 2);
    }
    QFont courier("Courier");
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(10);
    m_formula->setFont(courier);
    m_formula->setReadOnly(true);
    m_formula->setLineWrapMode(QPlainTextEdit::NoWrap);

    for (const S::Line& keyword : m_state.Keywords())
        m_keyword->addItem(platformui::ToQt(keyword.text), keyword.data);
    m_keyword->setCurrentIndex(-1);
    m_keyword->view()->setMinimumWidth(m_keyword->view()->sizeHintForColumn(0) + 24);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_calcul);
    buttons->addStretch(1);
    auto* ok = Named(1, new QPushButton(Text(1), this));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(HelpButton(this, t));
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_calcul, &QPushButton::clicked, this, [this] {
        if (m_state.OnCalcul())
            Refresh();
    });
    connect(m_tabs, &QTabBar::currentChanged, this, &CEspionDlg::OnTab);
    connect(m_filter, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_state.SetFilter(platformui::FromQt(text));
        Refresh();
    });
    connect(m_keyword, &QComboBox::activated, this, [this](int index) {
        m_state.ChooseKeyword(index);
        Refresh();
    });
    const auto onRow = [this](QListWidget* list, void (S::*pick)(int)) {
        connect(list, &QListWidget::currentRowChanged, this, [this, pick](int row) {
            if (m_showing || row < 0)
                return;
            (m_state.*pick)(row);
            Refresh();
        });
    };
    onRow(m_usedBy, &S::SelectUsedBy);
    onRow(m_search, &S::PickSearch);
    onRow(m_usedFields, &S::PickUsedField);
    onRow(m_history, &S::PickHistory);

    Refresh();
    m_filter->setFocus();
    MakeResizable(this);
    resize(std::max(width(), 560), std::max(height(), 520));
    RestoreDlgPlacement(this, CAppProfile::kKey, t);
}

QListWidget* CEspionDlg::NewList(int id)
{
    return Named(id, new QListWidget(this));
}

void CEspionDlg::Refresh()
{
    m_showing = true;
    for (int i = 0; i < S::kBoxes; ++i) {
        QCheckBox* box = m_boxes[size_t(i)];
        box->setVisible(m_state.BoxShown(i));
        box->setText(platformui::ToQt(m_state.BoxLabel(i)));
        box->setChecked(m_state.BoxChecked(i));
    }
    FillList(m_usedBy, m_state.UsedBy(), m_state.UsedBySelection());
    FillList(m_search, m_state.Search(), m_state.SearchSelection());
    FillList(m_usedFields, m_state.UsedFields(), -1);
    FillList(m_history, m_state.History(), m_state.HistorySelection());
    m_formula->setPlainText(platformui::ToQt(m_state.FormulaText()));
    if (m_state.Keyword() == 0)
        m_keyword->setCurrentIndex(-1);

    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (const int page : m_state.Tabs()) {
        const int index = m_tabs->addTab(Text(S::kFirstPageLabel + page));
        m_tabs->setTabData(index, page);
        if (page == m_state.Page())
            m_tabs->setCurrentIndex(index);
    }
    for (const std::pair<QWidget*, int>& control : {std::pair<QWidget*, int>{m_usedByLabel, S::kUsedByLabel},
                                                    {m_usedBy, S::kUsedByList},
                                                    {m_filterLabel, S::kFilterLabel},
                                                    {m_filter, S::kFilter},
                                                    {m_keywordLabel, S::kKeywordLabel},
                                                    {m_keyword, S::kKeywordCombo},
                                                    {m_search, S::kSearchList},
                                                    {m_usedFields, S::kUsedFieldsList},
                                                    {m_formula, S::kFormula},
                                                    {m_history, S::kHistoryList},
                                                    {m_calcul, S::kCalcul}})
        control.first->setVisible(m_state.Shown(control.second));
    m_calcul->setEnabled(m_state.CalculEnabled());
    m_showing = false;
}

void CEspionDlg::OnTab(int index)
{
    if (m_showing || index < 0)
        return;
    m_state.ChangePage(m_tabs->tabData(index).toInt());
    Refresh();
    if (m_state.Page() == S::kRecherche) {
        m_filter->setFocus();
        m_filter->selectAll();
    }
}

void CEspionDlg::done(int result)
{
    SaveDlgPlacement(this, CAppProfile::kKey, t);
    QDialog::done(result);
}

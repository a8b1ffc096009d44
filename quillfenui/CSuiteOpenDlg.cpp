#include "quillfenui/CSuiteOpenDlg.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/UiService.h"
#include "platformui/QtText.h"
#include "quillfen/CQuillfenApp.h"
#include "quillfen/CSuiteOpenState.h"

using platformui::ToQt;
using quillfen::CQuillfenApp;
using quillfen::CSuiteOpenState;

CSuiteOpenDlg::CSuiteOpenDlg(CSuiteOpenState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    const CQuillfenApp& app = CQuillfenApp::Get();
    const auto text = [&app](int control) {
        return ToQt(app.TemplateText(CSuiteOpenState::kFrench, control));
    };
    const std::string title = state.Title();
    setWindowTitle(title.empty() ? text(0) : ToQt(title));

    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(CSuiteOpenState::kList));
    for (const auto& row : state.m_rows)
        m_list->addItem(ToQt(row.text));
    m_list->setMinimumSize(220, 180);
    if (state.OkEnabled())
        m_list->setCurrentRow(state.m_selected);

    m_ok = new QPushButton(text(platform::kOk), this);
    m_ok->setObjectName(QString::number(platform::kOk));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(text(platform::kCancel), this);
    cancel->setObjectName(QString::number(platform::kCancel));
    auto* newYear = new QPushButton(text(CSuiteOpenState::kNewYearButton), this);
    newYear->setObjectName(QString::number(CSuiteOpenState::kNewYearButton));
    // One type has no years: the dialog ends below its list.
    newYear->setVisible(state.NewYearButtonShown());

    auto* side = new QVBoxLayout;
    side->addWidget(m_ok);
    side->addWidget(cancel);
    side->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0);
    grid->addLayout(side, 0, 1);
    grid->addWidget(newYear, 1, 0, Qt::AlignLeft);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    m_ok->setEnabled(state.OkEnabled());
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_state.m_selected = row;
        m_ok->setEnabled(m_state.OkEnabled());
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnOk(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(newYear, &QPushButton::clicked, this, [this] {
        if (m_state.NewYear())
            accept();
    });
}

void CSuiteOpenDlg::OnOk()
{
    if (m_state.Ok())
        accept();
}

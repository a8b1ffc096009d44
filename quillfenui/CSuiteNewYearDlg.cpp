#include "quillfenui/CSuiteNewYearDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/UiService.h"
#include "platformui/QtText.h"
#include "quillfen/CQuillfenApp.h"
#include "quillfen/CSuiteNewYearState.h"

using platformui::ToQt;
using quillfen::CQuillfenApp;
using quillfen::CSuiteNewYearState;

CSuiteNewYearDlg::CSuiteNewYearDlg(CSuiteNewYearState& state, QWidget* parent)
    : QDialog(parent)
{
    const CQuillfenApp& app = CQuillfenApp::Get();
    const auto text = [&app](int control) {
        return ToQt(app.TemplateText(CSuiteNewYearState::kFrench, control));
    };
    setWindowTitle(text(0));
    auto* years = new QComboBox(this);
    years->setObjectName(QString::number(CSuiteNewYearState::kYears));
    for (int year : state.m_years)
        years->addItem(QString("%1").arg(year, 4, 10, QChar('0')), year);
    years->setCurrentIndex(state.m_selected);
    auto* label = new QLabel(text(quillfen::kNoControlId), this);
    label->setBuddy(years);

    auto* ok = new QPushButton(text(platform::kOk), this);
    ok->setObjectName(QString::number(platform::kOk));
    ok->setDefault(true);
    ok->setEnabled(state.OkEnabled());
    auto* cancel = new QPushButton(text(platform::kCancel), this);
    cancel->setObjectName(QString::number(platform::kCancel));
    // The help button has no page to show.
    auto* help = new QPushButton(text(CSuiteNewYearState::kHelp), this);
    help->setObjectName(QString::number(CSuiteNewYearState::kHelp));
    help->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(years, 1, 0);
    grid->addWidget(ok, 0, 1);
    grid->addWidget(cancel, 1, 1);
    grid->addWidget(help, 2, 1);
    grid->setColumnMinimumWidth(0, 160);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(years, &QComboBox::currentIndexChanged, this, [&state, ok](int index) {
        state.m_selected = index;
        ok->setEnabled(state.OkEnabled());
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

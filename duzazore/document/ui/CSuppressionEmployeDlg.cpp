#include "duzazore/document/ui/CSuppressionEmployeDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CSuppressionEmployeState.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CSuppressionEmployeState;

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + control)));
}

QLabel* Centred(QWidget* parent, const QString& text, int id)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::number(id));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

CSuppressionEmployeDlg::CSuppressionEmployeDlg(CSuppressionEmployeState& state, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("CSuppressionEmployeDlg");
    setWindowTitle(Text(0));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Centred(this, Text(State::kQuestion), State::kQuestion));
    QLabel* name = Centred(this, platformui::ToQt(state.m_name), State::kName);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    layout->addWidget(name);
    layout->addWidget(Centred(this, Text(State::kWhere), State::kWhere));
    auto* warning = new QGroupBox(Text(State::kWarningFrame), this);
    auto* inside = new QVBoxLayout(warning);
    auto* text = new QLabel(Text(State::kWarning), warning);
    text->setObjectName(QString::number(State::kWarning));
    inside->addWidget(text);
    layout->addWidget(warning);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* remove = new QPushButton(Text(platform::kOk), this);
    remove->setObjectName(QString::number(platform::kOk));
    remove->setAutoDefault(false);
    auto* cancel = new QPushButton(Text(platform::kCancel), this);
    cancel->setObjectName(QString::number(platform::kCancel));
    cancel->setDefault(true);
    row->addWidget(remove);
    row->addWidget(cancel);
    row->addStretch();
    layout->addLayout(row);
    connect(remove, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    cancel->setFocus();
}

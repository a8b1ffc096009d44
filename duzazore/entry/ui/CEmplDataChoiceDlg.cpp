#include "duzazore/entry/ui/CEmplDataChoiceDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "platformui/QtText.h"

namespace {

QString Text(int control)
{
    return platformui::ToQt(
        LangString(unsigned(CEmplDataChoiceState::kTemplate) * 100000u + unsigned(control)));
}

}  // namespace

CEmplDataChoiceDlg::CEmplDataChoiceDlg(CEmplDataChoiceState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName("CEmplDataChoiceDlg");
    setWindowTitle(Text(0));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text(1215), this));
    auto* name = new QLabel(platformui::ToQt(state.m_name), this);
    name->setObjectName(QString::number(CEmplDataChoiceState::kName));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    layout->addWidget(name);
    auto* month = new QLabel(Text(CEmplDataChoiceState::kMonth) + platformui::ToQt(state.m_month), this);
    month->setObjectName(QString::number(CEmplDataChoiceState::kMonth));
    layout->addWidget(month);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int id : {CEmplDataChoiceState::kEdit, CEmplDataChoiceState::kConsult, 2}) {
        auto* button = new QPushButton(Text(id), this);
        button->setObjectName(QString::number(id));
        if (id == 2)
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        else
            connect(button, &QPushButton::clicked, this,
                    [this, id] { Choose(id == CEmplDataChoiceState::kConsult); });
        row->addWidget(button);
    }
    layout->addLayout(row);
}

void CEmplDataChoiceDlg::Choose(bool consult)
{
    m_state.m_consult = consult;
    accept();
}

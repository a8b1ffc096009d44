#include "duzazore/exchange/ui/CDTADefDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/exchange/CDTADefState.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(CDTADefState::kTemplate) * 100000u + unsigned(control)));
}

// The boxes and the buttons of their calculations, in the order shown.
struct Group {
    int title;
    std::initializer_list<int> buttons;
};
const Group kGroups[] = {
    {90, {1029, 1025, 1031, 1032}},
    {91, {1026, 1027}},
    {92, {1030}},
    {93, {1034, 1033, 1035, 1036}},
    {94, {1037, 1038, 1039, 1040, 1041, 1045}},
    {95, {1042, 1044, 1043}},
};

QGroupBox* Box(QWidget* parent, const Group& group, CDTADefState& state)
{
    auto* box = new QGroupBox(Text(group.title), parent);
    auto* layout = new QVBoxLayout(box);
    for (int id : group.buttons) {
        auto* button = new QPushButton(Text(id), box);
        button->setObjectName(QString::number(id));
        QObject::connect(button, &QPushButton::clicked, box, [&state, id] { state.EditCalculation(id); });
        layout->addWidget(button);
    }
    layout->addStretch();
    return box;
}

}  // namespace

CDTADefDlg::CDTADefDlg(CDTADefState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_name(new QLineEdit(platformui::ToQt(state.m_name), this))
    , m_regroup(new QCheckBox(Text(CDTADefState::kRegroup), this))
    , m_salaryPayment(new QCheckBox(Text(CDTADefState::kSalaryPayment), this))
{
    setObjectName("CDTADefDlg");
    setWindowTitle(Text(0));
    m_name->setObjectName(QString::number(CDTADefState::kName));
    m_regroup->setObjectName(QString::number(CDTADefState::kRegroup));
    m_regroup->setChecked(state.m_regroup);
    m_salaryPayment->setObjectName(QString::number(CDTADefState::kSalaryPayment));
    m_salaryPayment->setChecked(state.m_salaryPayment);

    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    auto* label = new QLabel(Text(CDTADefState::kName), this);
    label->setBuddy(m_name);
    nameRow->addWidget(label);
    nameRow->addWidget(m_name, 1);
    layout->addLayout(nameRow);
    auto* grid = new QGridLayout;
    int column = 0;
    for (const Group& group : kGroups) {
        grid->addWidget(Box(this, group, m_state), 0, column++);
    }
    layout->addLayout(grid);
    layout->addWidget(m_regroup);
    layout->addWidget(m_salaryPayment);
    layout->addLayout(OkCancelRow(this, CDTADefState::kTemplate));
}

void CDTADefDlg::accept()
{
    m_state.m_name = platformui::FromQt(m_name->text());
    m_state.m_regroup = m_regroup->isChecked();
    m_state.m_salaryPayment = m_salaryPayment->isChecked();
    m_state.OnOK();
    QDialog::accept();
}

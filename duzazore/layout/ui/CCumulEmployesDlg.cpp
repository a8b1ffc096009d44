#include "duzazore/layout/ui/CCumulEmployesDlg.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include "duzazore/layout/ui/DesignerDialogKit.h"

using State = CCumulEmployesState;

CCumulEmployesDlg::CCumulEmployesDlg(CCumulEmployesState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_choices(new QButtonGroup(this))
{
    const designerkit::Texts text(State::kTemplate);
    setObjectName("CCumulEmployesDlg");
    setWindowTitle(text(0));
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < State::kButtons; ++i) {
        auto* radio = new QRadioButton(text(State::kFirstButton + i), this);
        radio->setObjectName(QString::number(State::kFirstButton + i));
        m_choices->addButton(radio, i);
        layout->addWidget(radio);
    }
    m_choices->button(state.Value())->setChecked(true);
    layout->addLayout(designerkit::ButtonRow(this, text, State::kTemplate));
    designerkit::Centre(this);
}

void CCumulEmployesDlg::accept()
{
    m_state.SetValue(m_choices->checkedId());
    QDialog::accept();
}

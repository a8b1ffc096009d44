#pragma once
// The personalisation page (template 109): name and company, 40 characters
// each.
#include "install/ui/CInstallPage.h"

class CPersonalizePageState;
class QLineEdit;

class CPersonalizePage : public CInstallPage {
public:
    CPersonalizePage(CPersonalizePageState& state, QWidget* parent);

private:
    void TakeValues() override;

    CPersonalizePageState& m_state;
    QLineEdit* m_name;
    QLineEdit* m_company;
};

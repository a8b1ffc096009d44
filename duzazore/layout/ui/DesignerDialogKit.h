#pragma once
// What the designer's small dialogs share: their texts by control id, radio
// groups, the button row with "Aide", the centring over the parent.
#include <QString>

#include <initializer_list>

class QButtonGroup;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QWidget;

namespace designerkit {

// The texts of a template: template x 100000 + control id.
class Texts {
public:
    explicit Texts(int templateId)
        : m_template(templateId)
    {
    }
    QString operator()(int control) const;

private:
    int m_template;
};

// A titled group of radio buttons, each named and numbered by its id.
QGroupBox* RadioGroup(QWidget* parent, const Texts& text, int title, std::initializer_list<int> ids,
                      QButtonGroup* group);
// OK (default), "Annuler" when cancel, and "Aide" on the dialog's topic.
QHBoxLayout* ButtonRow(QDialog* dialog, const Texts& text, int templateId, bool cancel = true);
void Centre(QDialog* dialog);

}  // namespace designerkit

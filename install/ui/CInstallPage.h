#pragma once
// The frame every wizard page shares: the page picture on the left, the
// page's own controls on the right, an etched line above the buttons
// "< Précédent", the default button and "Annuler". Texts come from the
// installer's table by number: template x 100000 + control id.
#include <QDialog>

class CInstallMessages;
class CInstallPageState;
class QLabel;
class QPushButton;
class QVBoxLayout;

class CInstallPage : public QDialog {
public:
    enum ButtonSet { kWithBack = 1, kWithCancel = 2, kAllButtons = 3, kNextOnly = 0 };

    // nextControl: the id of the button that ends the page with OK.
    CInstallPage(CInstallPageState& state, int templateId, int buttons, QWidget* parent, int nextControl = 1);

    // The text of a control of this page's template.
    QString Text(int control) const;
    static QString Text(const CInstallMessages& messages, int number);
    // The picture the pages show for the script's picture number.
    static QString PicturePath(int number);

    void reject() override;

protected:
    // Called once the page's controls are added: the text slots, caption and
    // first-page flag are applied.
    void Finish();
    // The values of the controls go into the state (Previous and OK).
    virtual void TakeValues() { }
    // OK: the values are taken and the page ends with 1.
    virtual void OnNext();
    // Escape: the quit question, as Cancel.
    virtual void OnEscape();
    void Cancel();

    // A label with the template's text; word-wrapped.
    QLabel* Label(int control);
    QPushButton* Button(int control);

    QVBoxLayout* Body() const { return m_body; }
    QPushButton* NextButton() const { return m_next; }
    QPushButton* CancelButton() const { return m_cancel; }

private:
    CInstallPageState& m_state;
    int m_template;
    QVBoxLayout* m_body = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_cancel = nullptr;
};

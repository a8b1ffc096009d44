#pragma once
// The save prompt (dialog 271): Yes, No, Cancel, and the hidden OK command
// "Toujours" for a lasting choice to save. Ends with the button's number.
#include <QDialog>

class CAskIfSaveState;

class CAskIfSaveDlg : public QDialog {
public:
    explicit CAskIfSaveDlg(const CAskIfSaveState& state, QWidget* parent = nullptr);

    // Escape ends it like Annuler.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AddButton(class QBoxLayout* row, int id);
};

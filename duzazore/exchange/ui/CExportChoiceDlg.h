#pragma once
// The export chooser (1618): the models with their management buttons, the
// destination, the file name and folder, the options, group and period.
#include <QDialog>

class CExportChoiceState;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class CExportChoiceDlg : public QDialog {
public:
    CExportChoiceDlg(CExportChoiceState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    QPushButton* Button(int id);
    QWidget* BuildModels();
    QWidget* BuildDestination();
    void FillModels();
    void ShowState();
    void Run(void (CExportChoiceState::*action)());

    CExportChoiceState& m_state;
    QListWidget* m_models;
    QRadioButton* m_clipboard;
    QRadioButton* m_file;
    QLineEdit* m_name;
    QComboBox* m_folders;
    QComboBox* m_groups;
    QComboBox* m_periods;
    QLabel* m_groupLabel = nullptr;
    QLabel* m_periodLabel = nullptr;
    QPushButton* m_export;
    bool m_showing = false;
};

#pragma once
// The export model editor (1617): item fields on the left, the model's
// elements on the right, the model's settings and the selected element's
// properties below.
#include <QDialog>

#include <array>

class CExportModelState;
class CMyListCtrl;
class CRubriqueCategoryBoxes;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CExportModelDlg : public QDialog {
public:
    CExportModelDlg(CExportModelState& state, QWidget* parent = nullptr);

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildFields();
    QWidget* BuildButtons();
    QWidget* BuildSettings();
    QWidget* BuildProperties();
    QPushButton* Button(int id, QWidget* parent);
    void ShowCategories();
    void ShowSettings();
    void ShowProperties();
    void UpdateEnables();
    // After an action on the elements: the list and the properties.
    void Changed();

    CExportModelState& m_state;
    CMyListCtrl* m_fields;
    CMyListCtrl* m_elements;
    QLineEdit* m_search;
    CRubriqueCategoryBoxes* m_categoryBoxes = nullptr;
    QLineEdit* m_name;
    std::array<QRadioButton*, 3> m_formats{};
    QCheckBox* m_names;
    QCheckBox* m_prefix;
    QCheckBox* m_quotes;
    QComboBox* m_separator;
    QGroupBox* m_properties;
    QLabel* m_blockNameLabel;
    QLabel* m_calcNameLabel;
    QLineEdit* m_elementName;
    QLabel* m_kindLabel;
    QComboBox* m_kind;
    QPushButton* m_calculation;
    QLabel* m_lengthLabel;
    QLineEdit* m_length;
    QLabel* m_alignmentLabel;
    QComboBox* m_alignment;
    QLabel* m_endLabel;
    QLineEdit* m_end;
    bool m_columnsDone = false;
    bool m_showing = false;
};

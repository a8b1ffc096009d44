#pragma once
// The designer's bar: the picture of the current tool, then the control the
// tool needs (the field list 1004, the language list 1002 or the text field
// 109) and the buttons of the styles that apply to the tool. The main window
// creates it hidden; the presentation designer shows it and sets its tool.
#include <QToolBar>

#include <functional>
#include <vector>

#include "duzazore/core/RubriqueDefs.h"

class CCommandManager;
class CRubriqueTable;
class QComboBox;
class QLabel;
class QLineEdit;

class CFieldToolBar : public QToolBar {
public:
    CFieldToolBar(CCommandManager& commands, QWidget* parent);

    // The tool and its field: the picture, the control and the buttons of
    // the tool; a field tool lists the table's fields (none without a table),
    // the selection tool the languages with that one chosen.
    void SetMode(int kind, rub::FieldId field, const CRubriqueTable* table, int language);
    int Kind() const { return m_kind; }
    rub::FieldId Field() const { return m_field; }

    void SetText(const QString& text);
    QString GetText() const;
    // Chooses the field list's entry of that field (none when not listed);
    // the chosen entry's field, -99 when none.
    void SelectField(int32_t field);
    int32_t GetField() const;
    // The position chosen in the language list.
    int GetLanguage() const;

    // The commands of the buttons, for new texts in another language.
    std::vector<int> Commands() const;

    // The user typed in the text field, chose a field or a language.
    std::function<void()> onTextEdited;
    std::function<void()> onFieldChosen;
    std::function<void()> onLanguageChosen;

private:
    void FillFields(const CRubriqueTable* table);
    void FillLanguages(int language);

    QLabel* m_icon;
    QComboBox* m_fields;
    QComboBox* m_languages;
    QLineEdit* m_text;
    QAction* m_fieldsPlace = nullptr;
    QAction* m_languagesPlace = nullptr;
    QAction* m_textPlace = nullptr;
    std::vector<std::pair<int, QAction*>> m_buttons;
    // Each separator with the buttons before it: it shows only after one.
    std::vector<std::pair<QAction*, std::vector<QAction*>>> m_separators;
    int m_kind = 0;
    rub::FieldId m_field = 0;
};

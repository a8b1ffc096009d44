#pragma once
// The category boxes (901 to 914) of the field lists with the preset radios
// (406 to 417) beside the first twelve, in two columns of seven: the window
// of CRubriqueCategories, shared by the dialogs that list item fields.
#include <QWidget>

#include <array>
#include <functional>

class CRubriqueCategories;
class QCheckBox;
class QRadioButton;

class CRubriqueCategoryBoxes : public QWidget {
public:
    // The texts of the calculation editor's template; a click goes to the
    // owner, which hands it to its state (that refills its list) and then
    // calls Show.
    CRubriqueCategoryBoxes(const CRubriqueCategories& categories, std::function<void(int radio)> onPreset,
                           std::function<void(int box, bool checked)> onBox, QWidget* parent = nullptr);

    // The boxes and radios as the categories stand.
    void Show();

private:
    const CRubriqueCategories& m_categories;
    std::array<QRadioButton*, 12> m_presets{};
    std::array<QCheckBox*, 14> m_boxes{};
};

#pragma once
// What the tests of the definitions editor's window do as a clerk would:
// press a button, choose a tab, tick a base's box by its caption, answer the
// dialogs of a new loyalty bonus; and the check that no text is cut.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <string>

#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/CNouvelleRubriqueState.h"
#include "platform/ScriptedUi.h"

namespace editorclicks {

inline void Click(QWidget& dialog, const char* id)
{
    auto* button = dialog.findChild<QPushButton*>(id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void ClickTab(QWidget& dialog, int tab)
{
    auto* tabs = dialog.findChild<QTabBar*>("1217");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
}

inline void CheckBase(QWidget& dialog, const QString& caption)
{
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        if (box->text().endsWith(caption) && box->isVisible()) {
            if (!box->isChecked() && box->isEnabled())
                box->click();
            return;
        }
    }
    ADD_FAILURE() << caption.toStdString();
}

// The name of the bonus made by ExpectLoyaltyBonusSteps.
inline constexpr char kBonus[] = "Prime de fid\xE9lit\xE9";

// After "Créer" in the allowances: the new item's dialog names the bonus,
// without determinant or coefficient; then its amount's calculation is
// 5 % of the agreed monthly salary.
inline void ExpectLoyaltyBonusSteps(platform::ScriptedUi& ui)
{
    ui.ExpectDialog(CNouvelleRubriqueState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& how = dynamic_cast<CNouvelleRubriqueState&>(s);
        how.Open();
        how.SetName(kBonus);
        how.SetCheck(CNouvelleRubriqueState::kDeterminant, false);
        how.SetCheck(CNouvelleRubriqueState::kCoefficient, false);
        how.OnOK();
    });
    ui.ExpectDialog(CCalculState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& calc = dynamic_cast<CCalculState&>(s);
        calc.Open();
        const std::string formula = "@Donn\xE9"
                                    "e:Salaire mensuel convenu * 5 / 100";
        calc.SetEdit(formula, int(formula.size()), int(formula.size()));
        EXPECT_EQ(calc.OnOK(false), CCalculState::OkResult::kAccepted);
    });
}

// Every button and label shown is as wide as its text asks.
inline void ExpectTextsWhole(QWidget& dialog, const std::string& where)
{
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        auto* button = qobject_cast<QAbstractButton*>(control);
        auto* label = qobject_cast<QLabel*>(control);
        if ((button == nullptr && label == nullptr) || !control->isVisible())
            continue;
        EXPECT_GE(control->width(), control->sizeHint().width() - 2)
            << where << " " << control->objectName().toStdString() << " "
            << (button ? button->text() : label->text()).toStdString();
    }
}

}  // namespace editorclicks

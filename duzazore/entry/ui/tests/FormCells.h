#pragma once
// The data form's grid controls as its tests find them: by the slot (row of
// the window) and the column position they stand in.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <functional>

#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"
#include "platform/DialogState.h"

namespace formcells {

// The grid control of a slot and position, nullptr when there is none.
template <class T> T* Cell(QWidget& dialog, int slot, int position)
{
    for (T* widget : dialog.findChildren<T*>()) {
        if (widget->property("slot").toInt() == slot && widget->property("position").toInt() == position &&
            widget->property("slot").isValid())
            return widget;
    }
    return nullptr;
}

// Selects the tab that lists the label and answers its slot; -1 for none.
inline int SlotOf(QWidget& dialog, const QString& label)
{
    auto* tabs = dialog.findChild<QTabBar*>("1216");
    for (int tab = 0; tabs != nullptr && tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        for (int slot = 0; slot < CDataSheet::kMaxSlots; ++slot) {
            const QLabel* shown = Cell<QLabel>(dialog, slot, 1);
            if (shown != nullptr && shown->isVisible() && shown->text().startsWith(label))
                return slot;
        }
    }
    return -1;
}

// Types over a box as the clerk does: the box focused, its text selected.
inline void TypeOver(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The form of a dialog the program runs, shown and active; the script, then
// OK, which ends it.
inline void WorkThenOk(platform::DialogState& state,
                       const std::function<void(CDataSheet&, CDataSheetDlg&)>& script)
{
    auto& sheet = dynamic_cast<CDataSheet&>(state);
    CDataSheetDlg dialog(sheet);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    script(sheet, dialog);
    dialog.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace formcells

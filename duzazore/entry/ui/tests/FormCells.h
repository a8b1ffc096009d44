#pragma once
// The data form's grid controls as its tests find them: by the slot (row of
// the window) and the column position they stand in.
#include <QLabel>
#include <QString>
#include <QTabBar>
#include <QWidget>

#include "duzazore/entry/CDataSheet.h"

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

}  // namespace formcells

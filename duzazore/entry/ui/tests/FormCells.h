#pragma once
// The data form's grid controls as its tests find them: by the slot (row of
// the window) and the column position they stand in.
#include <QWidget>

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

}  // namespace formcells

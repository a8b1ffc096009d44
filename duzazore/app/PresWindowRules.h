#pragma once
// Rules of the presentation window that need no window: the ticks of its
// rulers, whether a new window opens maximised, the coordinates of the
// status bar, the cell kind an item chosen for a field asks for and the
// Edit menu's undo and redo texts.
#include <cstdint>
#include <string>
#include <vector>

#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/layout/LayoutRect.h"

class CRubrique;

namespace preswindow {

// A ruler tick across the ruler at position (pixels from the origin), of
// that length from the ruler's far edge; number is the centimetre written
// beside it, -1 none.
struct RulerTick {
    int position;
    int length;
    int number;

    friend bool operator==(const RulerTick&, const RulerTick&) = default;
};
// The ticks of a ruler of that depth showing length units from firstUnit:
// full ticks at both ends, then a tick per millimetre, longer each half and
// whole centimetre.
std::vector<RulerTick> RulerTicks(int depth, int length, int firstUnit);

// The program's count of maximised presentation windows (the profile's
// WindowChildMaximize): 0 becomes 3 and opens normally; 1 and 2 open
// maximised and count on; any other value opens normally.
bool OpensMaximised(int& counter);

// "(x;y)" of a point: millimetres with quarters (12.25 for 49) or units.
std::string PointText(LayoutPoint p, bool millimetres);

// The cell kind (tool) that shows the field of the item.
int KindForField(const CRubrique& item, rub::FieldId field);

// The short name of an action: the text after the line feed of its string,
// else the whole string.
std::string ActionName(int actionId);
// "Annuler Déplacement\tCtrl+Z" or "Refaire ...\tCtrl+A"; without an
// action the bare command.
std::string UndoMenuText(bool redo, int actionId);

}  // namespace preswindow

#pragma once
// What the designer bar shows for the designer's current tool: the tool's
// picture, the control in the place after it (the field list, the language
// list or the text field), the buttons that apply to the tool and the
// entries of its field list.
#include <cstdint>
#include <string>
#include <vector>

#include "duzazore/core/RubriqueDefs.h"

class CRubriqueTable;

namespace designbar {

// Commands of the bar's buttons, in their order; 0 stands for the tool's
// picture, -1 for the control after it, -2 for a separator.
const std::vector<int>& Positions();

// The picture of a tool (0: the objects selected are of several kinds);
// -1 for a tool without one.
int KindIcon(int kind);

enum class Control { kNone, kFieldList, kLanguageList, kText };
Control ControlOf(int kind);

// Whether the button of the command shows for the tool and its field;
// buttons no tool rules show always.
bool ButtonShown(int command, int kind, rub::FieldId field);

struct Entry {
    std::string text;
    int32_t data;  // a field id; -1 "another field", -2 "by a calculation"
};
// The field list of a field tool: every kind of item the tool accepts (as a
// whole), then the fields used last (the current one first), then "another
// field" and, for a conditional line, "by a calculation".
std::vector<Entry> FieldEntries(const CRubriqueTable& table, int kind, rub::FieldId field);
// The entry chosen when the list is filled: a conditional line takes "by a
// calculation", every other tool its field; -1 when the field is not listed.
int FieldSelection(const std::vector<Entry>& entries, int kind, rub::FieldId field);

// The names of the program's languages, in their order.
std::vector<std::string> LanguageNames();

}  // namespace designbar

#pragma once
// Dialog 246 "Rubriques personnelles" without its window: after an older
// file was converted, the personal allowances and deductions it brought
// with them, one line each (the sub-field's number, a tab, its name), so
// that the user can check them.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CRubriqueTable;

class CRubriquesPersonnellesState : public platform::DialogState {
public:
    static constexpr int kTemplate = 246;
    static constexpr int kList = 1003;
    static constexpr int kTextTop = 1215;
    static constexpr int kTextBottom = 1217;
    static constexpr int kLink = 1218;
    static constexpr int kCopy = 1025;
    // The texts of statics 1215 and 1217 (empty by default) and the address
    // of the support page.
    static constexpr unsigned kStrTextTop = 24601215;
    static constexpr unsigned kStrTextBottom = 24601217;
    static constexpr unsigned kStrSupportLink = 24601218;

    // The allowances and deductions not hidden that took over personal
    // entries: a line for the value when it is used and is one, and the
    // same for the employer's value.
    explicit CRubriquesPersonnellesState(const CRubriqueTable& table);

    // Button 1025 copies them all to the clipboard.
    const std::vector<std::string>& GetLines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

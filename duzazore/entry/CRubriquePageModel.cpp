/*
 * Turns a page's layout string into a flat list of controls that the editor then reads and writes
 * by id. Reset parses the layout and replaces all former controls, so it comes before any other
 * call. The accessors search the list through Find; for an id the page lacks they return empty
 * text, 0, -1 or false, and the setters do nothing, which lets one caller serve pages with
 * different controls. Radio groups are not stored: they follow from neighbouring controls in the
 * list.
 */
#include "duzazore/entry/CRubriquePageModel.h"

#include <cstdlib>
#include <sstream>

#include "duzazore/core/CLangState.h"

namespace {

// The pages' layouts: rows parted by "/", each control a type letter, its
// id and its column span after ":". L label, G group title, E edit, O
// read-only edit, C check box, T three-state box, R radio (a run of radios
// one after the other is one group), K combo, B button. The text of a
// control is string page * 100000 + id.
const char* Layout(int pageId)
{
    // The same id means different controls on different pages, so the page number is part of the
    // caption's string number: C901 on page 1632 takes string 163200901. Pages 1632 and 1635 share
    // a layout but can still show different captions.
    switch (pageId) {
    case 1631:
        return "L1201 E261 L1202 E260:2 / L1215 O266:2 B1025 / B1026 / R409 R410 C480 C927 / L1218 K353:3 / "
               "G1217:4 / C901 C902 C903 C904 / C905 C906 C907 C908 / C909 C910 C911 C912 / "
               "C913 C914 C915 C916 / C917 C918 C919 C920 / C921 C922";
    case 1634:
        return "L1201 E261 L1202 E260:2 / L1215 O266:2 B1025 / B1026 / R409 R410 C917:2 / L1218 K353:3";
    case 1632:
    case 1635:
        return "C903 C913 B1230 C923 / C902 C912 B1229 C922 / L1203 E280 E281 K370 / "
               "C901 C911 B1244 C921 / L1204 E270 E271:2 / R400 R401 R402";
    case 1636:
        return "C901 C911 B1244 C921 / L1204 E270 E271:2 / C902 C912 B1229 C922 / L1203 E280 E281 K370";
    case 1633:
        return "G1201:4 / R404 R405 R406 / G1202:4 / R407 R408 R409 B1244 / G1203:4 / R410 R411 R412 B1229 / "
               "C913:3 B1230 / C914:3 B1231";
    case 1638:
        return "G1201:4 / R400 R401 R402 R403 / R404 R405 R406 R407 / C901:4 / L1202 E261 E260:2 / "
               "L1215 O266:2 B1025 / B1026 / C902:4 / L1203 E280 E281:2 / G1218:4 / C903 L1217 E262 / "
               "C925 B1244";
    case 1639:
        return "C901 C902 / C911:2 B1244 C921 / C912:2 B1229 C922 / G1201:4 / C903:4 / C904:4 / C905:4 / "
               "C906:4 / C917:2 C918:2 / C908:2 C907:2";
    case 1640:
        return "C901 C902 / G1201:4 / R407 R408 R409 B1244 / C913:3 B1230 / C914:3 B1231 / G1202:4 / "
               "C917:3 B1234 / C918:3 B1235";
    case 1641:
        return "L1201 E261 L1202 E260:2 / L1215 O266:2 B1025 / B1026 / C901 C911:2 B1244 / C921 / "
               "L1203:3 E271 / C912:4 / G1204:4 / R407 R408 R409 B1229";
    case 1642:
        return "L1201 O263:3 / L1202 K350:3 / G1203:4 / C901 C902 C912 C913 / C914 C915 C927 C916 / "
               "C903 C904 C917 C905 / C906 C918 C907 C908 / C926 C920 C921 C919 / C910 C911 C923 C909 / "
               "G1204:4 / T924 T925 T928 T929 / T930 T931 T932 C922 / G1205:4 / L1206 E264 E265 / "
               "L1207 E266 E267 / L1208 E268 E269 / L1209 E270 E271 / L1210 E272 E273 / B1035 L1215";
    case 1644:
        return "L1201 E260:2 B1230 / G1202:4 / R404 R405 R406 B1244 / G1203:4 / R407 R409 B1231 / G1204:4 / "
               "R410 R411 R412 B1229 / T925:2";
    // An unknown page, 0 included, has an empty layout, so Reset leaves it without controls.
    default:
        return "";
    }
}

CRubriquePageModel::Type TypeOf(char letter)
{
    switch (letter) {
    case 'G':
        return CRubriquePageModel::kGroup;
    case 'E':
        return CRubriquePageModel::kEdit;
    case 'O':
        return CRubriquePageModel::kReadOnly;
    case 'C':
        return CRubriquePageModel::kCheck;
    case 'T':
        return CRubriquePageModel::kCheck3;
    case 'R':
        return CRubriquePageModel::kRadio;
    case 'K':
        return CRubriquePageModel::kCombo;
    case 'B':
        return CRubriquePageModel::kButton;
    default:
        // Every letter not listed above becomes a label, "L" among them.
        return CRubriquePageModel::kLabel;
    }
}

bool HasCaption(CRubriquePageModel::Type type)
{
    // Edits, read-only edits and combos show data, so no caption is looked up and their text
    // starts empty.
    return type != CRubriquePageModel::kEdit && type != CRubriquePageModel::kReadOnly &&
           type != CRubriquePageModel::kCombo;
}

}  // namespace

void CRubriquePageModel::Reset(int pageId)
{
    m_pageId = pageId;
    // Texts, checks and choices of the former page go with its controls, and pointers or
    // references taken from Controls() become invalid here.
    m_controls.clear();
    std::istringstream in(Layout(pageId));
    std::string token;
    int row = 0;
    int column = 0;
    // For "L1201 E261 L1202 E260:2 /" the columns are 0, 1, 2 and 3, the last control spanning
    // two; the slash then starts the next row at column 0. The slash must stand between blanks,
    // since tokens are split at white space only.
    while (in >> token) {
        if (token == "/") {
            ++row;
            column = 0;
            continue;
        }
        Control control;
        control.type = TypeOf(token[0]);
        // atoi stops at the colon, so "E260:2" gives id 260 here and span 2 below.
        control.id = std::atoi(token.c_str() + 1);
        const size_t colon = token.find(':');
        control.span = colon == std::string::npos ? 1 : std::atoi(token.c_str() + colon + 1);
        control.row = row;
        control.column = column;
        column += control.span;
        if (HasCaption(control.type))
            control.text = LangString(unsigned(pageId) * 100000 + unsigned(control.id));
        m_controls.push_back(std::move(control));
    }
}

CRubriquePageModel::Control* CRubriquePageModel::Find(int id)
{
    for (Control& control : m_controls) {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}

const CRubriquePageModel::Control* CRubriquePageModel::Find(int id) const
{
    // The search itself changes nothing, so the cast only lets both versions share one loop; the
    // result is const again for the caller.
    return const_cast<CRubriquePageModel*>(this)->Find(id);
}

std::string CRubriquePageModel::Text(int id) const
{
    const Control* control = Find(id);
    return control ? control->text : std::string();
}

void CRubriquePageModel::SetText(int id, const std::string& text)
{
    if (Control* control = Find(id))
        control->text = text;
}

int CRubriquePageModel::Check(int id) const
{
    const Control* control = Find(id);
    return control ? control->check : 0;
}

void CRubriquePageModel::SetCheck(int id, int state)
{
    if (Control* control = Find(id))
        control->check = state;
}

int CRubriquePageModel::Radio(int first, int last) const
{
    // Ids are tried in number order, and a gap does no harm because an absent id counts as
    // unchecked: page 1644 has 407 and 409 but no 408. If several were checked, the lowest would
    // be returned.
    for (int id = first; id <= last; ++id) {
        if (Checked(id))
            return id;
    }
    return 0;
}

void CRubriquePageModel::SetRadio(int first, int last, int id)
{
    // An id outside the run, such as 0, clears the whole run. The control type is not tested, so
    // the range must not span the ids of check boxes.
    for (int r = first; r <= last; ++r)
        SetCheck(r, r == id ? 1 : 0);
}

bool CRubriquePageModel::RadioRun(int id, int& first, int& last) const
{
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i].id != id || m_controls[i].type != kRadio)
            continue;
        // The run grows both ways from the clicked radio until a control of another type or the
        // end of the list. Row breaks create no control and so do not end it: on page 1638 the
        // radios 400 to 403 and 404 to 407, on two rows, form one run from 400 to 407. SetRadio
        // walks ids by number, so a layout must list a run's ids in ascending order.
        size_t a = i;
        size_t b = i;
        while (a > 0 && m_controls[a - 1].type == kRadio)
            --a;
        while (b + 1 < m_controls.size() && m_controls[b + 1].type == kRadio)
            ++b;
        first = m_controls[a].id;
        last = m_controls[b].id;
        return true;
    }
    return false;
}

int CRubriquePageModel::Index(int id) const
{
    const Control* control = Find(id);
    return control ? control->index : -1;
}

void CRubriquePageModel::SetIndex(int id, int index)
{
    if (Control* control = Find(id))
        control->index = index;
}

int CRubriquePageModel::SelectedValue(int id) const
{
    const Control* control = Find(id);
    // Without a value for the chosen entry the index itself is the value: index 2 gives 2 for a
    // combo with no values, but 30 with the values 10, 20, 30. No choice (-1) gives 0, which
    // cannot be told from a first entry whose value is 0.
    if (control == nullptr || control->index < 0 || control->index >= int(control->values.size()))
        return control && control->index >= 0 ? control->index : 0;
    return control->values[size_t(control->index)];
}

void CRubriquePageModel::SetEntries(int id, std::vector<std::string> entries, std::vector<int> values)
{
    if (Control* control = Find(id)) {
        // Both lists are replaced together because values are matched to entries by position. The
        // chosen index stays as it was, so set it again when the order or number of entries
        // changes.
        control->entries = std::move(entries);
        control->values = std::move(values);
    }
}

void CRubriquePageModel::Enable(int id, bool on)
{
    if (Control* control = Find(id))
        control->enabled = on;
}

void CRubriquePageModel::Show(int id, bool on)
{
    if (Control* control = Find(id))
        control->visible = on;
}

bool CRubriquePageModel::IsEnabled(int id) const
{
    const Control* control = Find(id);
    return control && control->enabled;
}

bool CRubriquePageModel::IsVisible(int id) const
{
    const Control* control = Find(id);
    return control && control->visible;
}

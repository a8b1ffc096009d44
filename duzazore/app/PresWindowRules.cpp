#include "duzazore/app/PresWindowRules.h"

#include <cctype>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/Formatting.h"

namespace preswindow {

namespace {

    constexpr unsigned kStrUndo = 42084;     // "Annuler"
    constexpr unsigned kStrUndoKey = 42085;  // "\tCtrl+Z"
    constexpr unsigned kStrRedo = 42086;     // "Refaire"
    constexpr unsigned kStrRedoKey = 42087;  // "\tCtrl+A"
    constexpr int kUnitsPerMillimetre = 4;

    std::string Coordinate(int32_t v, bool millimetres)
    {
        if (!millimetres)
            return std::to_string(v);
        std::string text;
        FormatQuarters(text, v);
        return text;
    }

}  // namespace

std::vector<RulerTick> RulerTicks(int depth, int length, int firstUnit)
{
    std::vector<RulerTick> ticks = {{0, depth, -1}, {length, depth, -1}};
    for (int i = 0; i <= length; ++i) {
        const int u = i + firstUnit;
        if (u % kUnitsPerMillimetre != 0)
            continue;
        const int mm = u / kUnitsPerMillimetre;
        if (mm % 10 == 0)
            ticks.push_back({i, depth, u / 40});
        else
            ticks.push_back({i, mm % 5 == 0 ? depth / 2 : depth / 4, -1});
    }
    return ticks;
}

bool OpensMaximised(int& counter)
{
    if (counter == 0) {
        counter = 3;
        return false;
    }
    if (counter == 1 || counter == 2) {
        ++counter;
        return true;
    }
    return false;
}

std::string PointText(LayoutPoint p, bool millimetres)
{
    return "(" + Coordinate(p.x, millimetres) + ";" + Coordinate(p.y, millimetres) + ")";
}

int KindForField(const CRubrique& item, rub::FieldId field)
{
    const uint32_t modes = item.GetModes();
    if ((modes & rub::kModePseudoDate) != 0)
        return 508;
    if (item.GetGenre() == rub::kDonnee) {
        return (modes & rub::kModeDate) != 0     ? 508
               : (modes & rub::kModeAlpha) != 0  ? 506
               : (modes & rub::kModeOuiNon) != 0 ? 511
                                                 : 507;
    }
    if (item.GetGenre() == rub::kBase)
        return 514;
    switch (rub::SubFieldOf(field)) {
    case rub::kDeterminant:
        return (modes & rub::kModeDate) != 0 ? 508 : (modes & rub::kModeOuiNon) != 0 ? 511 : 507;
    case rub::kQuantite:
    case rub::kEQuantite:
        return 509;
    default:
        return 514;
    }
}

std::string ActionName(int actionId)
{
    const std::string text = LangString(unsigned(actionId));
    const size_t lf = text.find('\n');
    return lf == std::string::npos ? text : text.substr(lf + 1);
}

std::string UndoMenuText(bool redo, int actionId)
{
    std::string text = LangString(redo ? kStrRedo : kStrUndo);
    if (actionId != 0)
        text += " " + ActionName(actionId) + " ";
    text += LangString(redo ? kStrRedoKey : kStrUndoKey);
    if (!text.empty())
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace preswindow

#include "duzazore/app/DesignBarRules.h"

#include <algorithm>
#include <initializer_list>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"

namespace designbar {

namespace {

    constexpr unsigned kStrFirstLanguage = 20;  // "Français", then the others
    constexpr unsigned kStrOtherField = 800;    // "autre..."
    constexpr unsigned kStrByCalculation = 40477;
    constexpr int kRecentFields = 20;
    constexpr int32_t kOtherField = -1;
    constexpr int32_t kByCalculation = -2;
    constexpr int kConditionalLine = 518;
    // The whole of a kind, as the field of an object.
    constexpr uint32_t kWholeKind = rub::kNameWithPrefix;

    struct FieldTool {
        int kind;
        int kindMask;
        uint32_t filter;
        int subField;
    };
    const FieldTool kFieldTools[] = {
        {506, rub::kDonnee, 0x22002, rub::kValeur},
        {507, rub::kDonnee | rub::kIndemnite | rub::kDeduction, 0x22211, rub::kDeterminant},
        {508, rub::kDonnee | rub::kIndemnite | rub::kDeduction, 0x22204, rub::kValeur},
        {509, rub::kIndemnite | rub::kDeduction, 0x22411, rub::kQuantite},
        {511, rub::kDonnee | rub::kIndemnite | rub::kDeduction, 0x22208, rub::kValeur},
        {514, rub::kIndemnite | rub::kDeduction | rub::kBase, 0x1100, rub::kValeur},
        {kConditionalLine, rub::kIndemnite | rub::kDeduction, 0x1101, rub::kValeur},
    };

    const FieldTool* FieldToolOf(int kind)
    {
        for (const FieldTool& tool : kFieldTools)
            if (tool.kind == kind)
                return &tool;
        return nullptr;
    }

    bool In(int kind, std::initializer_list<int> kinds)
    {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    }

    // The label of a whole kind's sub-field ("@Déterm:Ind: * ") and its field id.
    Entry WholeKind(const CRubriqueTable& table, int genre, int subField)
    {
        std::string label;
        table.GetRefLabel(std::string{char(genre), char(subField)}, label);
        return {label, int32_t(kWholeKind | uint32_t(rub::MakeFieldId(uint32_t(genre), subField)))};
    }

}  // namespace

const std::vector<int>& Positions()
{
    static const std::vector<int> positions = {
        32843, 32845, 0,   -1,  -2,  616, 618, -2,  600, 601, 602, -2, 617, 603, 619, -2,  605, 606, 607,
        -2,    608,   609, 610, 611, 612, -2,  620, 625, 614, 615, -2, 621, 622, -2,  802, 803, -2};
    return positions;
}

int KindIcon(int kind)
{
    static const std::pair<int, int> icons[] = {{0, 238},   {500, 239}, {501, 219}, {502, 220}, {503, 221},
                                                {504, 222}, {505, 223}, {506, 224}, {507, 225}, {508, 228},
                                                {509, 229}, {511, 231}, {514, 226}, {518, 241}, {519, 240}};
    for (const auto& [tool, icon] : icons)
        if (tool == kind)
            return icon;
    return -1;
}

Control ControlOf(int kind)
{
    if (kind == 500)
        return Control::kLanguageList;
    if (FieldToolOf(kind) != nullptr)
        return Control::kFieldList;
    if (In(kind, {501, 503, 505}))
        return Control::kText;
    return Control::kNone;
}

bool ButtonShown(int command, int kind, rub::FieldId field)
{
    switch (command) {
    case 618:
        return kind == 505;
    case 600:
    case 601:
    case 602:
        return In(kind, {0, 501, 506, 507, 508, 509, 511, 514, 519});
    case 617:
        return In(kind, {0, 506, 507, 508, 509, 511, 514, 519});
    case 603:
        return In(kind, {0, 501, 503, 506, 507, 508, 509, 511, 514, 519});
    case 619:
        return In(kind, {0, 508});
    case 605:
    case 606:
    case 607:
        return In(kind, {0, 502, 504});
    case 608:
    case 609:
    case 610:
    case 611:
    case 612:
        return In(kind, {0, 501, 502, 503, 504, 519});
    case 620:
        return kind == kConditionalLine;
    case 614:
    case 615:
        return In(kind, {0, 507, 509, 514});
    case 625:
        // The filter of the allowances or deductions a field stands for.
        return kind != 0 && (uint32_t(field) == 0x20010002 || uint32_t(field) == 0x20010004);
    case 621:
        return In(kind, {kConditionalLine, 519});
    case 622:
        return In(kind, {0, 507, 509, 514, 519});
    default:
        return true;
    }
}

std::vector<Entry> FieldEntries(const CRubriqueTable& table, int kind, rub::FieldId field)
{
    std::vector<Entry> entries;
    const FieldTool* tool = FieldToolOf(kind);
    if (tool == nullptr)
        return entries;
    if (tool->kindMask & rub::kDonnee) {
        Entry data = WholeKind(table, rub::kDonnee, rub::kValeur);
        data.data = int32_t(kWholeKind | uint32_t(rub::MakeFieldId(rub::kDonnee, tool->subField)));
        entries.push_back(data);
    }
    if (tool->kindMask & rub::kIndemnite)
        entries.push_back(WholeKind(table, rub::kIndemnite, tool->subField));
    if (tool->kindMask & rub::kDeduction) {
        entries.push_back(WholeKind(table, rub::kDeduction, tool->subField));
        if (tool->subField == rub::kValeur)
            entries.push_back(WholeKind(table, rub::kDeduction, rub::kEValeur));
    }
    if (tool->kindMask & rub::kBase)
        entries.push_back(WholeKind(table, rub::kBase, rub::kValeur));

    // Only a field of an item comes first; the whole of a kind names none.
    const bool itemField = field > 0 && (uint32_t(field) & kWholeKind) == 0;
    rub::FieldId recent[kRecentFields];
    table.GetRecentFields(kRecentFields, recent, tool->kindMask, tool->filter,
                          itemField ? rub::NumberOf(field) : uint16_t(0));
    for (rub::FieldId id : recent) {
        const CRubrique* item = id != 0 ? table.FindByNumber(id) : nullptr;
        if (item != nullptr)
            entries.push_back({item->GetFieldNum(rub::SubFieldOf(id)) + " " + item->GetName(id), id});
    }
    entries.push_back({LangString(kStrOtherField), kOtherField});
    if (kind == kConditionalLine)
        entries.push_back({LangString(kStrByCalculation), kByCalculation});
    return entries;
}

int FieldSelection(const std::vector<Entry>& entries, int kind, rub::FieldId field)
{
    const int32_t wanted = kind == kConditionalLine ? kByCalculation : field;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].data == wanted)
            return int(i);
    return -1;
}

std::vector<std::string> LanguageNames()
{
    std::vector<std::string> names;
    for (unsigned id = kStrFirstLanguage;; ++id) {
        std::string name = LangString(id);
        if (name.empty())
            return names;
        names.push_back(std::move(name));
    }
}

}  // namespace designbar

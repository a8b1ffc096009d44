// References of the older document format: the fields (set, row) of the old
// record databases that items take over, and the numbered references of old
// calculation texts rewritten to identifier references.
#include <string>

#include "duzazore/calc/CalcFilter.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/OldRows.h"

using rub::FieldId;

namespace {

constexpr int kSetNone = 255;         // what a source (0, 0) stands for
constexpr int kSetAnyEmployee = 250;  // matches set 1 with its row

bool MatchesSource(const CRubField& field, int set, int row)
{
    if (field.sourceRow != row)
        return false;
    return field.sourceSet == set || (field.sourceSet == kSetAnyEmployee && set == oldrows::kSetEmployee);
}

// The compiled filters that the numbered arguments of older versions named.
const char* NumberedFilter(const std::string& tokens, size_t i, size_t& length)
{
    auto digitAt = [&tokens](size_t at) {
        return at < tokens.size() && tokens[at] >= '0' && tokens[at] <= '9';
    };
    if (tokens.compare(i, 2, "32") == 0 && !digitAt(i + 2)) {
        length = 2;
        return "\"=D16EP6ZC\"";
    }
    if (digitAt(i + 1) || (i + 1 < tokens.size() && tokens[i + 1] == '.'))
        return nullptr;
    length = 1;
    switch (tokens[i]) {
    case '1':
        return "\"=QQ2AXE6I\"";
    case '2':
        return "\"=SAKDKSIW\"";
    case '3':
        return "\"=QQ2AXE6I=SAKDKSIW\"";
    default:
        return nullptr;
    }
}

}  // namespace

CRubrique* CRubriqueTable::FindByGralmSource(int set, int row, FieldId& fieldId, bool fromModelMode) const
{
    fieldId = 0;
    if (row < 0 || (set == 6 && (row == 4 || row == 5)))
        return nullptr;
    if (set == 0 && row == 0) {
        set = kSetNone;
    } else if (set == 185) {
        set = oldrows::kSetEmployee;
        row += 250;
    } else if (set == 175 || set == 221) {
        set = oldrows::kSetEmployee;
        row += 200;
    } else if (set == oldrows::kSetEmployee && row == 146) {
        row = 124;
    } else if (set == 189) {
        set = oldrows::kSetEmployee;
        row += 280;
    } else if (set == 3 && row == 4) {
        row = 0;
    }
    for (CRubrique* item = m_head; item; item = item->m_next) {
        if (item->IsLeftAloneByTakeOver(fromModelMode))
            continue;
        for (const int k :
             {rub::kValeur, rub::kDeterminant, rub::kQuantite, rub::kEQuantite, rub::kEValeur}) {
            if (MatchesSource(*item->GetField(k), set, row)) {
                fieldId = rub::MakeFieldId(item->m_numero, k);
                return item;
            }
        }
    }
    return nullptr;
}

void CRubriqueTable::ConvertOldRefs(CLangStr& texts, bool fromModelMode) const
{
    for (int language = 0; language < CLangStr::kSlots; ++language)
        ConvertOldText(texts.GetSlot(language), fromModelMode);
}

void CRubriqueTable::ConvertOldText(std::string& tokens, bool fromModelMode) const
{
    bool submitCall = false;  // SISOUMIS or SINONSOUMIS waits for its "("
    for (size_t i = 0; i < tokens.size();) {
        if (tokens[i] == kCalcOldRefByte) {
            if (i + 2 >= tokens.size())
                return;  // cut short
            int set = static_cast<unsigned char>(tokens[i + 1]) - 2;
            int row = static_cast<unsigned char>(tokens[i + 2]) - 2;
            FieldId fieldId = 0;
            const CRubrique* item = FindByGralmSource(set, row, fieldId, fromModelMode);
            if (!item)
                item = FindByGralmSource(set, oldrows::OldRowToField(row), fieldId, fromModelMode);
            if (!item) {
                oldrows::OldSetToRow(set, row);
                item = FindByGralmSource(set, row, fieldId, fromModelMode);
            }
            if (!item) {
                i += kCalcOldRefTokenSize;
                continue;
            }
            tokens.replace(i, kCalcOldRefTokenSize, std::string(1, kCalcRefByte) + item->GetIdent(fieldId));
            i += kCalcRefTokenSize;
            continue;
        }
        if (tokens[i] != kCalcKeywordByte) {
            ++i;
            continue;
        }
        if (i + 1 >= tokens.size())
            return;
        const int code = static_cast<unsigned char>(tokens[i + 1]);
        i += kCalcKeywordTokenSize;
        const bool open = submitCall && code == kKwOpen;
        submitCall = code == kKwSiSoumis || code == kKwSiNonSoumis;
        if (!open)
            continue;
        while (i < tokens.size() && tokens[i] == ' ')
            ++i;
        size_t length = 0;
        if (const char* filter = i < tokens.size() ? NumberedFilter(tokens, i, length) : nullptr) {
            tokens.replace(i, length, filter);
        } else if (i + 1 < tokens.size() && tokens[i] == '"' && tokens[i + 1] != '=') {
            size_t pos = i;
            std::string compiled;
            int errorPos = -1;
            if (CompileCalcFilter(nullptr, this, tokens, pos, compiled, errorPos) == 1)
                tokens.replace(i, pos - i, compiled);
        }
    }
}

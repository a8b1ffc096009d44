// References of the older document format: the items that took over old
// fields, and old calculation texts rewritten to identifier references.
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"

using namespace rub;
using namespace rubtest;

namespace {

// A keyword token is two bytes, the marker and then the code, so whole texts are built by joining
// calls with +.
std::string Kw(int code)
{
    return {kCalcKeywordByte, char(code)};
}

// An old reference takes three bytes, with set and row each stored 2 higher: set 1, row 40 becomes
// the marker, then 3 and 42.
std::string OldRef(int set, int row)
{
    return {kCalcOldRefByte, char(set + 2), char(row + 2)};
}

class OldRefsTest : public RubriqueTest {
protected:
    // Writes the source codes straight into sub-field k, so a test can store an old spelling and
    // leave the normalising to the look-up.
    CRubrique* Source(uint16_t number, const char* ident, int k, int16_t set, int16_t row)
    {
        CRubrique* item = Add(number, kDonnee, kModeValeurUsed);
        item->SetIdent(ident);
        item->GetField(k)->sourceSet = set;
        item->GetField(k)->sourceRow = row;
        return item;
    }
};

// Stored and requested codes are brought to one form before they are compared, so a request for
// 185/3 meets the stored 1/253. The digit after the identifier shows which sub-field held the
// source.
TEST_F(OldRefsTest, FindByGralmSourceNormalisesTheOldCodes)
{
    Source(1, "NONEAAAA", kValeur, 255, 0);
    Source(2, "PERSONAL", kQuantite, 1, 253);
    Source(3, "ANYEMPL1", kDeterminant, 250, 60);
    Source(4, "RENUMBER", kEValeur, 1, 124);
    struct Case {
        int set, row;
        const char* ref;  // identifier and digit of the item found; empty: none
    };
    const Case cases[] = {
        {0, 0, "NONEAAAA1"},    // (0, 0) stands for set 255
        {185, 3, "PERSONAL3"},  // set 1, row 253
        {1, 60, "ANYEMPL12"},   // set 250 matches set 1
        {1, 146, "RENUMBER5"},  // row 146 became 124
        {1, -1, ""},           {6, 4, ""}, {2, 60, ""},
    };
    for (const Case& c : cases) {
        // A start value other than 0, so the check below shows that a miss clears it.
        FieldId fieldId = 77;
        const CRubrique* item = table.FindByGralmSource(c.set, c.row, fieldId);
        EXPECT_EQ(item ? item->GetIdent(fieldId) : std::string(), c.ref) << c.set << "/" << c.row;
        if (!item) {
            EXPECT_EQ(fieldId, 0);
        }
    }
}

// Both items have source 1/5 and the model's stands first in the list, so the default look-up must
// pass over it to reach the document's own item.
TEST_F(OldRefsTest, DroppableItemsOfTheOtherOrigin)
{
    CRubrique* model = Source(1, "MODELAAA", kValeur, 1, 5);
    model->SetFromModel(true);
    model->SetAutorisations(kAutDroppable);
    Source(2, "OWNAAAAA", kValeur, 1, 5);
    FieldId fieldId = 0;
    EXPECT_EQ(table.FindByGralmSource(1, 5, fieldId)->GetIdent(), "OWNAAAAA");
    EXPECT_EQ(table.FindByGralmSource(1, 5, fieldId, true)->GetIdent(), "MODELAAA");
}

TEST_F(OldRefsTest, ConvertOldText)
{
    Source(1, "TAKENOV1", kValeur, 1, 40);
    Source(2, "RANGEAAA", kValeur, 1, 205);  // row 5 of a personal range
    const std::string q = "\"";
    struct Case {
        std::string old;
        std::string converted;
    };
    // A converted reference is byte 4, the eight-character identifier and the sub-field digit. Row
    // 41 has no item, so its old reference stays. A submission argument must match as a whole
    // number: 1 is replaced, 12 is not, and a leading blank is kept.
    const Case cases[] = {
        {OldRef(1, 40) + Kw(kKwPlus) + OldRef(1, 41), "\x04TAKENOV11" + Kw(kKwPlus) + OldRef(1, 41)},
        {OldRef(176, 5), "\x04RANGEAAA1"},  // through the set of the personal range
        {Kw(kKwSiSoumis) + Kw(kKwOpen) + " 1" + Kw(kKwSeparator),
         Kw(kKwSiSoumis) + Kw(kKwOpen) + " " + q + "=QQ2AXE6I" + q + Kw(kKwSeparator)},
        {Kw(kKwSiNonSoumis) + Kw(kKwOpen) + "32" + Kw(kKwSeparator),
         Kw(kKwSiNonSoumis) + Kw(kKwOpen) + q + "=D16EP6ZC" + q + Kw(kKwSeparator)},
        {Kw(kKwSiSoumis) + Kw(kKwOpen) + "3" + Kw(kKwSeparator),
         Kw(kKwSiSoumis) + Kw(kKwOpen) + q + "=QQ2AXE6I=SAKDKSIW" + q + Kw(kKwSeparator)},
        {Kw(kKwSiSoumis) + Kw(kKwOpen) + q + "2.1" + q, Kw(kKwSiSoumis) + Kw(kKwOpen) + q + "-1" + q},
        // Only the first argument of the submission keywords.
        {Kw(kKwMax) + Kw(kKwOpen) + "1", Kw(kKwMax) + Kw(kKwOpen) + "1"},
        {Kw(kKwSiSoumis) + Kw(kKwOpen) + "12", Kw(kKwSiSoumis) + Kw(kKwOpen) + "12"},
        {OldRef(1, 40).substr(0, 2), OldRef(1, 40).substr(0, 2)},  // cut short
    };
    for (const Case& c : cases) {
        std::string tokens = c.old;
        table.ConvertOldText(tokens);
        EXPECT_EQ(tokens, c.converted);
    }
    // The text of each language is converted, here languages 0 and 3.
    CLangStr texts;
    texts.SetText(OldRef(1, 40), 0, 0);
    texts.SetText(OldRef(1, 40), 0, 3);
    table.ConvertOldRefs(texts);
    EXPECT_EQ(texts.GetText(0, 3, false), "\x04TAKENOV11");
    EXPECT_EQ(texts.GetText(0, 0, false), "\x04TAKENOV11");
}

}  // namespace

/*
 * Feeds hand-built record bodies to CRecord::CheckBody and compares its verdict, intact, repaired
 * or failed, with the expected one. A body has three 16-bit header words, a directory of field and
 * offset pairs, and then the data. The fixture defines the fields that the directory entries are
 * checked against. Bodies that do not fail are checked a second time and then opened as records,
 * to show which values survived.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gralm32/CDatabase.h"
#include "gralm32/CRecord.h"
#include "gralm32/GralmState.h"

namespace {

// Numbers not listed here, such as 2 and 250 in the cases below, have no definition in the
// database.
enum Field : int16_t { kText = 1, kLong = 3, kLongs = 8, kTexts = 6, kUnique = 9 };

void Put16(std::string& s, int v)
{
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}

// A body of the given entries (field, offset) and data, capacity = size.
std::string Body(const std::vector<std::pair<int, int>>& entries, const std::string& data, int count = -1,
                 int used = -1)
{
    std::string body;
    // Offsets count from the start of the body, so data begins at 10 after one entry and at 14
    // after two.
    const int directory = 6 + 4 * int(entries.size());
    // count and used override the header words without changing the bytes behind them. As -1 means
    // "work it out", a count of -1 has to be passed as 0xFFFF, which gives the same two bytes.
    Put16(body, count < 0 ? int(entries.size()) : count);
    Put16(body, directory + int(data.size()));
    Put16(body, used < 0 ? directory + int(data.size()) : used);
    for (const auto& [field, offset] : entries) {
        Put16(body, field);
        Put16(body, offset);
    }
    return body + data;
}

std::string Long(int32_t v)
{
    std::string s;
    Put16(s, v & 0xFFFF);
    Put16(s, (v >> 16) & 0xFFFF);
    return s;
}

class CRecordBodyCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GralmState::Get().Reset();
        db.CreateField(kText, "t", FIELDSTRING, 0, 0, nullptr, 0);
        db.CreateField(kLong, "l", FIELDLONG, 0, 0, nullptr, 0);
        // The extra 1 in this call and the next makes the field an array.
        db.CreateField(kTexts, "ts", FIELDSTRING, 0, 0, 1, nullptr, 0);
        db.CreateField(kLongs, "ls", FIELDLONG, 0, 0, 1, nullptr, 0);
        // The 1 after the type sets this field apart from the plain long; its values are the ones
        // reported in the repair pass.
        db.CreateField(kUnique, "u", FIELDLONG, 1, 0, nullptr, 0);
    }
    CDatabase db;
};

TEST_F(CRecordBodyCheckTest, EachDamageIsRepairedOrRefused)
{
    using BC = CRecord::BodyCheck;
    // The long at 14 and the text "ab" behind it in every case that keeps them.
    const std::string sound = Body({{kText, 18}, {kLong, 14}}, Long(5) + "ab" + '\0');
    // Bad header words fail the whole body, while a bad directory entry usually costs just that
    // field. A long at 14 with the next field at 16 has two bytes and is dropped. The unterminated
    // "abc" loses its last byte to the terminator and reads "ab". Of two entries for one field the
    // first stays, hence 5 and not 6. An array count of 9 needs 36 bytes where 4 are present.
    const struct {
        const char* what;
        std::string body;
        BC expected;
        bool keepsLong;
        const char* text;  // nullptr: no text left
    } cases[] = {
        {"sound", sound, BC::Intact, true, "ab"},
        {"used above capacity", Body({{kLong, 10}}, Long(5), 1, 200), BC::Failed, false, nullptr},
        {"negative count", Body({}, "", -1 & 0xFFFF), BC::Failed, false, nullptr},
        {"used inside the directory", Body({{kLong, 10}}, Long(5), 1, 8), BC::Failed, false, nullptr},
        {"field number 250", Body({{250, 14}, {kLong, 18}}, "abcd" + Long(5)), BC::Repaired, true, nullptr},
        {"undefined field", Body({{2, 14}, {kLong, 18}}, "abcd" + Long(5)), BC::Repaired, true, nullptr},
        {"offset in the directory", Body({{kText, 6}, {kLong, 14}}, Long(5)), BC::Repaired, true, nullptr},
        {"offset past used", Body({{kText, 40}, {kLong, 14}}, Long(5)), BC::Repaired, true, nullptr},
        {"long cut by the next field", Body({{kText, 16}, {kLong, 14}}, "xxab" + std::string(1, '\0')),
         BC::Repaired, false, "ab"},
        {"text running past the end", Body({{kText, 18}, {kLong, 14}}, Long(5) + "abc"), BC::Repaired, true,
         "ab"},
        {"same field twice", Body({{kLong, 14}, {kLong, 18}}, Long(5) + Long(6)), BC::Repaired, true,
         nullptr},
        {"long array count beyond its room",
         Body({{kLong, 14}, {kLongs, 18}}, Long(5) + "\x09" + '\0' + Long(1)), BC::Repaired, true, nullptr},
        {"string array counts disagree",
         Body({{kLong, 14}, {kTexts, 18}}, Long(5) + "\x01" + '\0' + "\x02" + '\0'), BC::Repaired, true,
         nullptr},
        {"string array text outside",
         Body({{kLong, 14}, {kTexts, 18}}, Long(5) + "\x01" + '\0' + "\x01" + '\0' + "\x40" + '\0'),
         BC::Failed, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because CheckBody repairs the string it is given.
        std::string body = c.body;
        ASSERT_EQ(CRecord::CheckBody(body, db, false, nullptr), c.expected);
        // A failed body is not opened as a record, so its remaining columns are not looked at.
        if (c.expected == BC::Failed)
            continue;
        // What is left is sound and reads as a record.
        EXPECT_EQ(CRecord::CheckBody(body, db, false, nullptr), BC::Intact);
        std::unique_ptr<CRecord> r(db.NewRecordFromBody(body));
        int32_t v = 0;
        const char* text = nullptr;
        // GetFieldPtr returns 0 when the field is present.
        EXPECT_EQ(r->GetFieldPtr(kLong, &v) == 0, c.keepsLong);
        if (c.keepsLong) {
            EXPECT_EQ(v, 5);
        }
        // An assertion, so that the comparison below runs only after text has been filled in.
        ASSERT_EQ(r->GetFieldPtr(kText, &text) == 0, c.text != nullptr);
        if (c.text) {
            EXPECT_STREQ(text, c.text);
        }
    }
}

}  // namespace

TEST_F(CRecordBodyCheckTest, RepairPassReportsUniqueValues)
{
    std::string body = Body({{kLong, 14}, {kUnique, 18}}, Long(5) + Long(77));
    std::vector<int32_t> seen;
    // With the third argument true the callback receives the value of the unique field, 77, but
    // not the 5 of the plain long.
    EXPECT_EQ(CRecord::CheckBody(body, db, true, [&](int32_t v) { seen.push_back(v); }),
              CRecord::BodyCheck::Intact);
    EXPECT_EQ(seen, std::vector<int32_t>{77});
}

/*
 * Exercises typed records against a fresh database that defines ten fields, a scalar and an array
 * for each of five types. Values go in through CreateField, whose overload follows the C++ type of
 * the value, and come back through GetFieldPtr with a status that tells absent, empty and
 * out-of-range apart. Later tests store a record in the database and follow it through views,
 * copies, rewriting and deletion. Misuse ends the process with code 3, so those cases run in child
 * processes.
 */
#include "gralm32/CRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "gralm32/CDatabase.h"
#include "gralm32/GralmState.h"
#include "gralm32/GralmStatus.h"
#include "platform/UiService.h"
#include "testsupport/TestUi.h"

namespace {

// An array field has the number of its scalar plus five, as kLong is 3 and kLongs is 8. SetUp
// defines the database fields with these numbers, so both must change together.
enum Field : int16_t {
    kText = 1,
    kShort,
    kLong,
    kAmount,
    kDouble,
    kTexts,
    kShorts,
    kLongs,
    kAmounts,
    kDoubles
};

class CRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The state is shared by the whole process and a test may change it, as
        // NoFreeNumberStoresNothing does with maxRecords, so it is reset before the database is
        // built.
        GralmState::Get().Reset();
        db = std::make_unique<CDatabase>();
        const struct {
            int16_t field;
            int16_t type;
            int array;
        } fields[] = {{kText, FIELDSTRING, 0},     {kShort, FIELDSHORT, 0},   {kLong, FIELDLONG, 0},
                      {kAmount, FIELDLONGLONG, 0}, {kDouble, FIELDDOUBLE, 0}, {kTexts, FIELDSTRING, 1},
                      {kShorts, FIELDSHORT, 1},    {kLongs, FIELDLONG, 1},    {kAmounts, FIELDLONGLONG, 1},
                      {kDoubles, FIELDDOUBLE, 1}};
        // A definition that fails here is fatal to SetUp, and gtest then skips the test body
        // instead of running it on a partial database.
        for (const auto& f : fields)
            ASSERT_EQ(db->CreateField(f.field, "f", f.type, 0, 0, f.array, nullptr, 0), kGralmOk);
        record.reset(db->NewRecord());
    }
    void TearDown() override
    {
        // The record came from the database, so it is destroyed while that database still exists.
        record.reset();
        db.reset();
    }

    // Reads the used length from bytes 4 and 5 of the body, low byte first. The masks stop a
    // negative char from spreading its sign: bytes 0E 00 give 14.
    int16_t Used() const
    {
        return int16_t((record->BodyBytes()[4] & 0xFF) | (record->BodyBytes()[5] & 0xFF) << 8);
    }

    std::unique_ptr<CDatabase> db;
    std::unique_ptr<CRecord> record;
};

TEST_F(CRecordTest, NewBodyAndOneLong)
{
    EXPECT_EQ(record->GetRecordSize(), 512);
    // An empty body uses six bytes while its reported size is already 512, so small fields fit
    // without changing that size.
    EXPECT_EQ(Used(), 6);
    EXPECT_EQ(record->GetNumber(), CRecord::kNoNumber);
    EXPECT_EQ(record->GetModified(), 1);
    ASSERT_EQ(record->CreateField(kLong, int32_t(42)), kGralmOk);
    // The long costs eight bytes on top of the first six: two for the field number, two for the
    // offset of the value and four for the value.
    EXPECT_EQ(Used(), 14);
    int32_t v = 0;
    EXPECT_EQ(record->GetFieldPtr(kLong, &v), kGralmOk);
    EXPECT_EQ(v, 42);
}

TEST_F(CRecordTest, EveryTypeRoundTripsAndFieldsStayApart)
{
    // The fields are created out of number order, so that later ones have to find their place
    // among those already stored.
    ASSERT_EQ(record->CreateField(kDouble, 2.5), kGralmOk);
    ASSERT_EQ(record->CreateField(kText, "Dupont"), kGralmOk);
    ASSERT_EQ(record->CreateField(kShort, int16_t(-7)), kGralmOk);
    ASSERT_EQ(record->CreateField(kAmount, Fract64(123456, 2)), kGralmOk);
    // With its terminator the text goes from 7 to 14 bytes. The other values are read back below
    // because any offset not moved along would now point at the wrong bytes.
    ASSERT_EQ(record->CreateField(kText, "Dupont-Durand"), kGralmOk);  // grows in the middle
    const char* text = nullptr;
    int16_t s = 0;
    Fract64 f;
    double d = 0;
    EXPECT_EQ(record->GetFieldPtr(kText, &text), kGralmOk);
    EXPECT_STREQ(text, "Dupont-Durand");
    EXPECT_EQ(record->GetFieldPtr(kShort, &s), kGralmOk);
    EXPECT_EQ(s, -7);
    EXPECT_EQ(record->GetFieldPtr(kAmount, &f), kGralmOk);
    EXPECT_TRUE(f == Fract64(123456, 2));
    EXPECT_EQ(record->GetFieldPtr(kDouble, &d), kGralmOk);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(record->DeleteField(kShort), kGralmOk);
    // Once the field is gone the getter answers kGralmFieldAbsent, while a second delete answers
    // kGralmNotFound; callers have to tell the two codes apart.
    EXPECT_EQ(record->GetFieldPtr(kShort, &s), kGralmFieldAbsent);
    EXPECT_EQ(record->GetFieldPtr(kText, &text), kGralmOk);
    EXPECT_STREQ(text, "Dupont-Durand");
    EXPECT_EQ(record->DeleteField(kShort), kGralmNotFound);
}

TEST_F(CRecordTest, GrowingALongArrayFillsEmptyMarkers)
{
    ASSERT_EQ(record->CreateField(kLongs, 0, int32_t(10)), kGralmOk);
    ASSERT_EQ(record->CreateField(kLongs, 1, int32_t(11)), kGralmOk);
    // Writing element 5 of a two-element array makes the count 6, and elements 2 to 4 come into
    // being without a value.
    ASSERT_EQ(record->CreateField(kLongs, 5, int32_t(15)), kGralmOk);
    int16_t count = 0;
    record->GetFieldArraySize(kLongs, count);
    EXPECT_EQ(count, 6);
    int32_t v = 0;
    for (int i = 2; i <= 4; ++i) {
        // An element without a value still fills the output with the marker, so only the status
        // shows that it is not a real number.
        EXPECT_EQ(record->GetFieldPtr(kLongs, i, &v), kGralmElementEmpty);
        EXPECT_EQ(v, CRecord::kEmptyLong);
    }
    EXPECT_EQ(record->GetFieldPtr(kLongs, 5, &v), kGralmOk);
    EXPECT_EQ(v, 15);
    EXPECT_EQ(record->GetFieldPtr(kLongs, 6, &v), kGralmIndexBeyondEnd);
    // A negative index gets the same status as one past the end and does not end the process.
    EXPECT_EQ(record->GetFieldPtr(kLongs, -1, &v), kGralmIndexBeyondEnd);
    EXPECT_EQ(record->GetFieldPtr(kLongs, &v), kGralmOk);  // the plain getter gives element 0
    EXPECT_EQ(v, 10);
}

TEST_F(CRecordTest, EmptyMarkersAreTheStoredBits)
{
    int16_t s = 0;
    Fract64 f;
    double d = 0;
    // Writing only element 1 leaves element 0 as a filled gap in each array, which is the element
    // read below.
    record->CreateField(kShorts, 1, int16_t(1));
    record->CreateField(kAmounts, 1, Fract64(1));
    record->CreateField(kDoubles, 1, 1.0);
    EXPECT_EQ(record->GetFieldPtr(kShorts, 0, &s), kGralmElementEmpty);
    EXPECT_EQ(s, 32766);
    EXPECT_EQ(record->GetFieldPtr(kAmounts, 0, &f), kGralmElementEmpty);
    EXPECT_EQ(f.High(), 0xF0000000u);
    EXPECT_EQ(f.Low(), 0x7FFFFFFFu);
    EXPECT_EQ(record->GetFieldPtr(kDoubles, 0, &d), kGralmElementEmpty);
    uint64_t bits;
    // The double is compared by its bits, since a numeric comparison would not prove that the
    // stored pattern is exactly this one.
    std::memcpy(&bits, &d, sizeof bits);
    EXPECT_EQ(bits, 0x7FB8357426C5C92BULL);
}

TEST_F(CRecordTest, DeleteTrimsRemoveShifts)
{
    for (int i = 0; i < 4; ++i)
        record->CreateField(kShorts, i, int16_t(i + 1));
    ASSERT_EQ(record->DeleteField(kShorts, 1), kGralmOk);  // a hole in the middle stays
    int16_t count = 0, last = 0;
    record->GetFieldArraySize(kShorts, count);
    EXPECT_EQ(count, 4);
    // Elements 1 and 2 are now both empty, but element 3 still holds 4, so the array keeps its
    // length until that one goes too. The count then falls from 4 to 1.
    ASSERT_EQ(record->DeleteField(kShorts, 2), kGralmOk);
    ASSERT_EQ(record->DeleteField(kShorts, 3), kGralmOk);  // the last one goes with the empty ones before it
    record->GetFieldArraySize(kShorts, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(record->DeleteField(kShorts, 5), kGralmIndexBeyondEnd);

    for (int i = 0; i < 3; ++i)
        record->CreateField(kLongs, i, int32_t(i + 1));
    record->CreateField(kLongs, 5, int32_t(6));
    // Deleting element 5 also drops the empty elements 3 and 4, which leaves the values 1, 2 and
    // 3.
    record->DeleteField(kLongs, 5);
    record->GetFieldArrayLast(kLongs, last);
    EXPECT_EQ(last, 3);
    // RemoveField closes the gap, so 2 and 3 move down to elements 0 and 1, where DeleteField
    // would have left an empty element in front.
    ASSERT_EQ(record->RemoveField(kLongs, 0), kGralmOk);
    int32_t v = 0;
    record->GetFieldPtr(kLongs, 0, &v);
    EXPECT_EQ(v, 2);
    record->RemoveField(kLongs, 0);
    record->RemoveField(kLongs, 0);
    EXPECT_EQ(record->FieldPresent(kLongs), 0);  // a numeric array without elements is removed
    EXPECT_EQ(record->RemoveField(kLongs, 0), kGralmFieldAbsent);

    EXPECT_EQ(record->GetFieldArraySize(kShort, count), kGralmOk);
    EXPECT_EQ(count, 1);  // a scalar counts 1, present or not
    record->CreateField(kShort, int16_t(3));
    // A scalar behaves here like an array of one element: index 0 deletes it and index 1 is beyond
    // the end.
    EXPECT_EQ(record->DeleteField(kShort, 1), kGralmIndexBeyondEnd);
    EXPECT_EQ(record->DeleteField(kShort, 0), kGralmOk);
    EXPECT_EQ(record->FieldPresent(kShort), 0);
}

TEST_F(CRecordTest, TextLimitsAndStringArrays)
{
    // The longest text is 1999 characters without the terminator. One more is refused, and the
    // text stored before stays as it was.
    EXPECT_EQ(record->CreateField(kText, std::string(1999, 'x').c_str()), kGralmOk);
    EXPECT_EQ(record->CreateField(kText, std::string(2000, 'x').c_str()), kGralmTextTooLong);
    const char* text = nullptr;
    record->GetFieldPtr(kText, &text);
    EXPECT_EQ(std::strlen(text), 1999u);

    ASSERT_EQ(record->CreateField(kTexts, 2, "c"), kGralmOk);
    EXPECT_EQ(record->GetFieldPtr(kTexts, 0, &text), kGralmElementEmpty);
    EXPECT_EQ(record->GetFieldPtr(kTexts, 3, &text), kGralmIndexBeyondEnd);
    // Inserting in front moves "c" from element 2 to element 3, an index that was beyond the end
    // just before.
    ASSERT_EQ(record->InsertField(kTexts, 0, "a"), kGralmOk);
    EXPECT_EQ(record->GetFieldPtr(kTexts, 3, &text), kGralmOk);
    EXPECT_STREQ(text, "c");
    EXPECT_EQ(record->GetFieldPtr(kTexts, &text), kGralmOk);
    EXPECT_STREQ(text, "a");
}

TEST_F(CRecordTest, WrongTypeGetterAnswers200)
{
    record->CreateField(kLong, int32_t(1));
    int16_t s = 0;
    const char* text = nullptr;
    EXPECT_EQ(record->GetFieldPtr(kLong, &s), kGralmFieldAbsent);
    EXPECT_EQ(record->GetFieldPtr(kLong, &text), kGralmFieldAbsent);
    // A field number unknown to the database gets the same answer as a field of another type, so
    // the status alone does not tell why nothing was found.
    EXPECT_EQ(record->GetFieldPtr(200, &s), kGralmFieldAbsent);  // not defined in the database
}

TEST_F(CRecordTest, OverSizeIsRefusedOnceWithItsMessage)
{
    // The message is announced before the loop because the first refusal shows it.
    norvale::testing::TestUi().ExpectMessageText("La fiche est trop volumineuse");
    int16_t result = kGralmOk;
    int i = 0;
    // Index 200 would end the process, so the loop stops before it. The size limit comes much
    // earlier, as 200 such texts would need about 200000 bytes and a record stays within 64000.
    for (; i < 200 && result == kGralmOk; ++i)
        result = record->CreateField(kTexts, i, std::string(1000, char('a' + i % 26)).c_str());
    EXPECT_EQ(result, 1);
    // The body is kept after the first refusal, so the next comparison proves that a refused write
    // leaves no partial change.
    const std::string before = record->BodyBytes();
    EXPECT_EQ(record->CreateField(kTexts, i, std::string(1000, 'z').c_str()), 1);  // no second message
    EXPECT_EQ(record->BodyBytes(), before);
    EXPECT_LE(record->GetRecordSize(), 64000);
}

TEST_F(CRecordTest, FlushDuplicateDetach)
{
    record->CreateField(kLong, int32_t(5));
    CRecord* copy = nullptr;
    record->Duplicate(copy);
    int32_t v = 0;
    EXPECT_EQ(copy->GetFieldPtr(kLong, &v), kGralmOk);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(copy->GetNumber(), CRecord::kNoNumber);
    // The copy made by Duplicate is the caller's to hand back, here through TrashRecord.
    db->TrashRecord(copy);
    record->Flush();
    EXPECT_EQ(record->FieldPresent(kLong), 0);
    // Flush takes the record back to the size of a new one, not only the field out of it.
    EXPECT_EQ(record->GetRecordSize(), 512);
    // The record was never stored, so there is no database entry to let go of and Detach reports
    // that.
    EXPECT_EQ(record->Detach(), kGralmDetached);
}

TEST_F(CRecordTest, StoringDeletingAndViews)
{
    record->CreateField(kLong, int32_t(7));
    int16_t unique = 0;
    // The second argument asks for the number to be kept in the object. Numbers start at 0, and
    // unique stays -1 when no other record stands in the way.
    ASSERT_EQ(record->PutRecord(unique, 1), kGralmOk);
    EXPECT_EQ(unique, -1);
    EXPECT_EQ(record->GetNumber(), 0);
    EXPECT_EQ(record->PutRecord(), kGralmOk);  // unchanged: nothing to do
    EXPECT_EQ(db->NbOfRecords32(), 1);

    std::unique_ptr<CRecord> second(db->NewRecord());
    second->CreateField(kText, "b");
    second->PutRecord(unique, 0);
    EXPECT_EQ(second->GetNumber(), CRecord::kNoNumber);  // without assign the object keeps no number
    // The second record is stored under number 1 although its own object does not know it.
    EXPECT_TRUE(db->HasRecord(1));

    // Two views of one record share a single object, yet each GetView has its own ReleaseView
    // below.
    const CRecord* view = db->GetView(0);
    const CRecord* again = db->GetView(0);
    EXPECT_EQ(view, again);
    // GetModified tells the kinds of object apart: -1 for a view, 0 for a copy just read and 1 for
    // a new record.
    EXPECT_EQ(view->GetModified(), -1);
    CRecord* copy = nullptr;
    db->GetRecord32(copy, 0);
    int32_t v = 0;
    copy->GetFieldPtr(kLong, &v);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(copy->GetModified(), 0);
    copy->CreateField(kLong, int32_t(8));
    copy->PutRecord();
    db->ReleaseView(view);
    db->ReleaseView(again);
    db->TrashRecord(copy);
    // The record is read again from the database, so the 8 can only come from the stored version.
    db->GetRecord32(copy, 0);
    copy->GetFieldPtr(kLong, &v);
    EXPECT_EQ(v, 8);
    EXPECT_EQ(copy->DelRecord(), kGralmOk);
    // The first delete detaches the object from its entry, so a repeated one changes nothing and
    // the deleted count stays 1.
    EXPECT_EQ(copy->DelRecord(), kGralmDetached);
    db->TrashRecord(copy);
    EXPECT_EQ(db->NbOfRecords32(), 1);
    int32_t added, rewritten, deleted;
    db->GetInfoRecords(added, rewritten, deleted);
    // Both new records count as added. The unchanged PutRecord above counts nowhere, so the one
    // rewrite is the change from 7 to 8.
    EXPECT_EQ(added, 2);
    EXPECT_EQ(rewritten, 1);
    EXPECT_EQ(deleted, 1);
}

TEST_F(CRecordTest, NoFreeNumberStoresNothing)
{
    GralmState::Get().maxRecords = 2;
    CDatabase small;
    small.CreateField(0, "n", FIELDLONG, 0, 0, nullptr, 0);
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<CRecord> r(small.NewRecord());
        r->CreateField(0, int32_t(i));
        // With a limit of 2 the numbers 0 and 1 are given out, and the third record is refused
        // with a status instead of ending the process.
        EXPECT_EQ(r->PutRecord(), i < 2 ? kGralmOk : kGralmTooManyRecords);
    }
    EXPECT_EQ(small.NbOfRecords32(), 2);
}

using CRecordDeathTest = CRecordTest;

// The boxes of a dying process go to its error output (no scripted answer).
#define EXPECT_FATAL(statement, text)                                                                        \
    EXPECT_EXIT(                                                                                             \
        {                                                                                                    \
            platform::SetUi(nullptr);                                                                        \
            statement;                                                                                       \
        },                                                                                                   \
        ::testing::ExitedWithCode(3), text)

TEST_F(CRecordDeathTest, ProgrammingErrorsEndTheProcess)
{
    // In this style gtest starts the test program again for each check and runs the test from its
    // beginning up to that statement. Code placed between the checks therefore runs in each later
    // child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_FATAL(record->CreateField(kLong, int16_t(1)),
                 "CreateField: le champ n'est pas de type FIELDSHORT\nCrecord:");
    // The expected texts are patterns found anywhere in the output. This one starts after the
    // first letter, and others use a dot and star, so that accented letters do not have to match
    // byte for byte.
    EXPECT_FATAL(record->CreateField(kLongs, 200, int32_t(1)), "criture hors du tableau");
    EXPECT_FATAL(record->InsertField(kTexts, 0, int32_t(1)),
                 "InsertField: le champ n'est pas de type FIELDLONGARRAY");
    record->CreateField(kLong, int32_t(1));
    // RemoveField accepts array fields only, whereas DeleteField with index 0 also works on a
    // scalar.
    EXPECT_FATAL(record->RemoveField(kLong, 0), "RemoveField: type faux");
    CRecord* none = nullptr;
    EXPECT_FATAL(db->GetRecord32(none, 5), "GetRecord:: rh == NULL_HANDLE");
}

TEST(CHandleDeathTest, AWritePastTheEndIsCaughtAtTheNextLock)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CHandle handle(16);
    // The write itself goes unnoticed; the damage shows when Lock next checks the bytes around the
    // data. The check can only see it if the byte there was not already 0.
    handle.Lock()[16] = 0;  // one byte past the data
    EXPECT_FATAL(handle.Lock(), "Handle memory: d.*passement vers le haut");
    CHandle other(16);
    // Index -1 is the byte just before the data, which has its own message.
    other.Lock()[-1] = 0;
    EXPECT_FATAL(other.Lock(), "Handle memory: d.*passement vers le bas");
}

}  // namespace

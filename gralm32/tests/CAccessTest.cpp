/*
 * Checks how an access, a sorted and filtered list of record numbers, follows the records of a
 * database that is not written to a file, and how a cursor walks it. SetUp builds a fresh database
 * with five fields for each test; Add stores one record and List reads an access out. The tests
 * set keys and criteria first and then compare the numbers, which count from 0 in the order of
 * storing. Criteria take effect without an explicit UpdateAccess too, since reading the count
 * refreshes a stale list.
 */
#include "gralm32/CAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "gralm32/CCursor.h"
#include "gralm32/CDatabase.h"
#include "gralm32/CRecord.h"
#include "gralm32/GralmState.h"
#include "gralm32/GralmStatus.h"

namespace {

enum Field : int16_t { kText = 0, kEmployee = 1, kPeriod = 2, kCodes = 3, kAmount = 4 };

class CAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GralmState::Get().Reset();
        db = std::make_unique<CDatabase>();
        db->CreateField(kText, "TEXTE", FIELDSTRING, 0, 0, nullptr, 0);
        db->CreateField(kEmployee, "EMPLOYE", FIELDLONG, 0, 0, nullptr, 0);
        db->CreateField(kPeriod, "PERIODE", FIELDSHORT, 0, 0, nullptr, 0);
        // The extra argument makes this field an array, so CreateField on a record takes an
        // element index for it.
        db->CreateField(kCodes, "CODES", FIELDSHORT, 0, 0, 1, nullptr, 0);
        db->CreateField(kAmount, "MONTANT", FIELDLONGLONG, 0, 0, nullptr, 0);
    }

    // Stores a record; a negative employee leaves the field out.
    int32_t Add(int32_t employee, int16_t period = 0, const char* text = nullptr)
    {
        std::unique_ptr<CRecord> r(db->NewRecord());
        if (employee >= 0)
            r->CreateField(kEmployee, employee);
        r->CreateField(kPeriod, period);
        if (text)
            r->CreateField(kText, text);
        int16_t unused = 0;
        r->PutRecord(unused, 1);
        return r->GetNumber();
    }

    std::vector<int32_t> List(CAccess& access)
    {
        std::vector<int32_t> v;
        // NbOfRecords goes before ListAt because it rebuilds a stale list; the loop then reads the
        // current order.
        const int32_t n = access.NbOfRecords();
        for (int32_t i = 0; i < n; ++i)
            v.push_back(access.ListAt(i));
        return v;
    }

    std::unique_ptr<CDatabase> db;
};

TEST_F(CAccessTest, OrderOfTheList)
{
    Add(30);
    Add(10);
    Add(-1);
    Add(10);
    CAccess all(db.get(), 1);
    all.UpdateAccess();
    EXPECT_EQ(List(all), (std::vector<int32_t>{0, 1, 2, 3}));  // storage order without keys
    CAccess ascending(db.get(), 1);
    ascending.SortSet(0, kEmployee, 1);
    ascending.UpdateAccess();
    EXPECT_EQ(List(ascending), (std::vector<int32_t>{1, 3, 0, 2}));  // equal keys by number, absent last
    CAccess descending(db.get(), 1);
    // The flag turns the keys round but not the ties: records 1 and 3, both 10, stay in number
    // order.
    descending.SortSet(0, kEmployee, 1 | CAccess::kKeyDescending);
    descending.UpdateAccess();
    EXPECT_EQ(List(descending), (std::vector<int32_t>{2, 0, 1, 3}));  // absent first, highest next
}

TEST_F(CAccessTest, CriteriaAndTheListState)
{
    Add(1, 0, "alpha");
    Add(2, 0, "Beta");
    Add(3, 0, "gamma");
    CAccess texts(db.get(), 1);
    // The 0x100 bit folds to upper case, so A* takes "alpha" and B* takes "Beta".
    texts.ExtractSet(0, kText, 0x101, "A*|B*");
    texts.UpdateAccess();
    EXPECT_EQ(List(texts), (std::vector<int32_t>{0, 1}));
    texts.ExtractSet(0, kText, 0x101, "A*|B*");
    EXPECT_TRUE(texts.IsUpToDate());  // the same criterion again
    texts.ExtractSet(0, kText, CAccess::kDifferent | 0x100, "A*|B*");
    EXPECT_FALSE(texts.IsUpToDate());
    EXPECT_EQ(List(texts), (std::vector<int32_t>{2}));

    std::unique_ptr<CRecord> r(db->NewRecord());
    r->CreateField(kCodes, 2, int16_t(7));
    r->CreateField(kCodes, 0, int16_t(9));
    int16_t unused = 0;
    r->PutRecord(unused, 1);
    CAccess element(db.get(), 1);
    element.ExtractSet(0, kCodes, CAccess::kEqual, int16_t(7), int16_t(2));
    EXPECT_EQ(List(element), std::vector<int32_t>{3});
    element.ExtractSet(0, kCodes, CAccess::kEqual, int16_t(9), int16_t(2));
    EXPECT_TRUE(List(element).empty());  // only element 2 is tested
    // With -1 the test is not tied to one element, so the 9 in element 0 is enough.
    element.ExtractSet(0, kCodes, CAccess::kEqual, int16_t(9), int16_t(-1));
    EXPECT_EQ(List(element), std::vector<int32_t>{3});

    CAccess presence(db.get(), 1);
    presence.ExtractSet(0, kCodes, CAccess::kPresent, int16_t(0), int16_t(-1));
    EXPECT_EQ(List(presence), std::vector<int32_t>{3});
}

TEST_F(CAccessTest, StoringAnUnchangedDefinitionKeepsItsList)
{
    Add(5);
    CAccess a(db.get(), 0);
    a.SortSet(0, kEmployee, 1);
    int16_t n = -1;
    ASSERT_EQ(a.PutAccess(n), kGralmOk);
    a.UpdateAccess();
    CAccess again(db.get(), 0);
    ASSERT_EQ(again.GetAccess(n), kGralmOk);
    EXPECT_TRUE(again.IsUpToDate());
    // The name is not part of what decides the list, so storing a renamed copy leaves it valid.
    again.SetName("renamed");
    again.PutAccess(n);
    EXPECT_TRUE(again.IsUpToDate());
    EXPECT_EQ(again.Detach(), kGralmOk);
    EXPECT_EQ(again.Detach(), kGralmDetached);
}

TEST_F(CAccessTest, LiveUpdatesMatchARebuild)
{
    CAccess live(db.get(), 0);
    live.SortSet(0, kEmployee, 1);
    live.SortSet(1, kPeriod, 1 | CAccess::kKeyDescending);
    live.ExtractSet(0, kPeriod, CAccess::kGreaterEqual, int16_t(3), int16_t(-1));
    live.UpdateAccess();
    // The fixed seed repeats the same steps in every run.
    std::mt19937 rng(11);
    std::vector<int32_t> numbers;
    for (int step = 0; step < 2000; ++step) {
        const unsigned action = rng() % 10;
        // Seven in ten steps add, two change the period and one deletes. An empty list forces an
        // add, as the modulo below must not get 0.
        if (action < 7 || numbers.empty()) {
            numbers.push_back(Add(int32_t(rng() % 50), int16_t(rng() % 12)));
        } else {
            const size_t i = rng() % numbers.size();
            CRecord* r = nullptr;
            db->GetRecord32(r, numbers[i]);
            if (action < 9) {
                // A new period can move the record across the limit of 3, into or out of the list,
                // and changes its second sort key as well.
                r->CreateField(kPeriod, int16_t(rng() % 12));
                r->PutRecord();
            } else {
                r->DelRecord();
                numbers.erase(numbers.begin() + long(i));
            }
            db->TrashRecord(r);
        }
    }
    // This has to come before List, which would quietly rebuild a stale list and hide a missed
    // update.
    ASSERT_TRUE(live.IsUpToDate());
    const std::vector<int32_t> kept = List(live);
    CAccess rebuilt(db.get(), 1);
    rebuilt.SortSet(0, kEmployee, 1);
    rebuilt.SortSet(1, kPeriod, 1 | CAccess::kKeyDescending);
    rebuilt.ExtractSet(0, kPeriod, CAccess::kGreaterEqual, int16_t(3), int16_t(-1));
    rebuilt.UpdateAccess();
    // Live insertion stops at the first equal key, a rebuild orders equals by
    // number: the keys agree place by place.
    const std::vector<int32_t> fresh = List(rebuilt);
    ASSERT_EQ(kept.size(), fresh.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        const CRecord* a = db->GetView(kept[i]);
        const CRecord* b = db->GetView(fresh[i]);
        EXPECT_EQ(rebuilt.Compare(*a, *b), 0) << i;
        db->ReleaseView(a);
        db->ReleaseView(b);
    }
}

TEST_F(CAccessTest, CursorWalksTheList)
{
    CCursor cursor(db.get(), 0);
    // The 7 shows that the failing call itself sets the position to 0.
    int32_t position = 7;
    EXPECT_EQ(cursor.GetCursor32(position), kGralmCursorNoAccess);
    EXPECT_EQ(position, 0);
    Add(1);
    Add(2);
    Add(3);
    CAccess a(db.get(), 0);
    a.SortSet(0, kEmployee, 1);
    cursor.UseAccess(&a);
    CRecord* r = nullptr;
    ASSERT_EQ(cursor.GetRecord(r), kGralmOk);
    int32_t employee = 0;
    r->GetFieldPtr(kEmployee, &employee);
    EXPECT_EQ(employee, 1);
    db->TrashRecord(r);
    EXPECT_EQ(cursor.CursorPrev(), kGralmCursorAtFirst);
    EXPECT_EQ(cursor.CursorNext(), kGralmOk);
    EXPECT_EQ(cursor.CursorNext(), kGralmOk);
    EXPECT_EQ(cursor.CursorNext(), kGralmCursorAtLast);
    cursor.GetCursor32(position);
    // The refused step leaves the cursor on the last of three records, so the count 3 is one past
    // the end for SetCursor32.
    EXPECT_EQ(position, 2);
    int32_t count = 0;
    cursor.GetCount32(count);
    EXPECT_EQ(cursor.SetCursor32(count), kGralmPositionOutside);
    Add(0);
    cursor.GetCount32(count);
    EXPECT_EQ(count, 4);
    int32_t last = 0;
    EXPECT_EQ(cursor.LastPosition32(last), kGralmOk);
    EXPECT_EQ(last, 0);  // the new record went first
    {
        // The access dies while the cursor still uses it; the cursor must notice and report that
        // it has none.
        CAccess gone(db.get(), 0);
        cursor.UseAccess(&gone);
    }
    EXPECT_EQ(cursor.CursorNext(), kGralmCursorNoAccess);
}

// Twenty employees with five codes make 100 records: codes 0, 1, 2 and 5 give 80 for the first
// pass, -3 gives 20 for the second. The criterion flags 32 and 4 select codes from 0 up and below
// 0.
TEST_F(CAccessTest, SalaryRecordsAreWalkedInBothPasses)
{
    // Employee numbers and period codes as an older payroll file holds them.
    for (int32_t employee = 1; employee <= 20; ++employee)
        for (int16_t code : {int16_t(0), int16_t(1), int16_t(2), int16_t(-3), int16_t(5)})
            Add(employee, code);
    for (int pass = 0; pass < 2; ++pass) {
        CAccess salaries(db.get(), 1);
        salaries.SortSet(0, kEmployee, 1);
        salaries.SortSet(1, kPeriod, pass == 0 ? 1 : 2);
        salaries.ExtractSet(0, kPeriod, pass == 0 ? 32 : 4, int16_t(0), int16_t(-1));
        CCursor cursor(db.get(), 0);
        cursor.UseAccess(&salaries);
        int walked = 0, previous = -1;
        int16_t status = kGralmOk;
        // A fresh cursor stands on the first record, so the record is read before the step; the
        // loop ends when CursorNext refuses to go past the last.
        do {
            CRecord* r = nullptr;
            ASSERT_EQ(cursor.GetRecord(r), kGralmOk);
            int32_t employee = 0;
            int16_t code = 0;
            r->GetFieldPtr(kEmployee, &employee);
            r->GetFieldPtr(kPeriod, &code);
            // Several records share an employee, so equal neighbours are fine.
            EXPECT_GE(employee, previous);
            EXPECT_EQ(code >= 0, pass == 0);
            previous = employee;
            db->TrashRecord(r);
            ++walked;
        } while ((status = cursor.CursorNext()) == kGralmOk);
        EXPECT_EQ(status, kGralmCursorAtLast);
        EXPECT_EQ(walked, pass == 0 ? 80 : 20);
    }
}

}  // namespace

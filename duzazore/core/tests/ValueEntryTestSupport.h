/*
 * Gives value tests a ready set of linked objects to work on. googletest builds a new fixture for
 * each test, and SetUp then fills the item table first and creates the company, group and employee
 * value sets on top of it. The sets are constructed with pointers to the table, the host and the
 * company, so those must stay alive as long as the sets do. Tests steer the outcome by changing
 * the public fields of the host, adding items to the table, and reading back through the two short
 * helpers.
 */
#pragma once
// A small document for the value read and entry tests: an item table with
// the identity fields, the company, one group and one employee, and a
// document that answers the year and the current selection.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/CValueSetHost.h"
#include "duzazore/core/DayNumber.h"

namespace valuetest {

class TestHost : public CValueSetHost {
public:
    int GetYear() const override { return year; }
    int GetCurrentPeriod() const override { return period; }
    int GetCurrentEmployee() const override { return employee; }
    int32_t GetToday() const override { return today; }
    int GetPeriodCount() const override { return periods; }
    bool GetAlwaysSave() const override { return alwaysSave; }
    void SetAlwaysSave(bool on) override { alwaysSave = on; }
    std::string GetFundName(int list, const std::string& ident) const override
    {
        // The map key joins list and ident with a colon: list 2 and ident "AB" are looked up as
        // "2:AB". A test must fill the map with keys of that form; a missing key gives an empty
        // string.
        const auto it = funds.find(std::to_string(list) + ":" + ident);
        return it != funds.end() ? it->second : std::string();
    }
    std::string GetTaxTableName(int index) const override { return index == 3 ? "GE A0" : std::string(); }

    int year = 2008;
    int period = 4;
    int employee = 2;
    int32_t today = 39500;
    int periods = 12;
    bool alwaysSave = false;
    std::map<std::string, std::string> funds;
};

using rub::SpecialFieldId;

inline int32_t DayOf(int y, int m, int d)
{
    // EXPECT rather than ASSERT, since a googletest ASSERT needs a function returning void. A date
    // that fails to convert marks the test as failed, yet the caller still gets a number back.
    int32_t n = -1;
    EXPECT_EQ(DateToDayNumber(y, m, d, n), 0);
    return n;
}

class ValueDocumentTest : public ::testing::Test {
protected:
    static constexpr uint32_t kAllOwners = rub::kModeEmployes | rub::kModeGroupes | rub::kModeEntreprise;

    void SetUp() override
    {
        using namespace rub;
        LangInitModules();
        CStringPool::Get().Reset();
        // The counter runs on through all the calls below: the alphanumeric items get 1 to 5, the
        // numeric ones 6 to 16, and the last five 17 to 21. Items a test adds should start at 22
        // to keep numbers distinct.
        uint16_t n = 1;
        // Identity and document fields, each carried by an item of its own.
        for (const int special : {1, 4, 16, 17, 51})
            AddSpecial(n++, special, kModeAlpha | kModeEmployes | kModeValeurUsed);
        for (const int special : {3, 7, 9, 20, 23, 26, 27, 28, 43, 49, 52})
            AddSpecial(n++, special, kModeNumerique | kModeEmployes | kModeValeurUsed);
        AddSpecial(n++, 5, kModeDate | kModeEmployes | kModeValeurUsed);
        AddSpecial(n++, 18, kModeDate | kModeEmployes | kModeValeurUsed);
        AddSpecial(n++, 13, kModeNumerique | kModeEmployes | kModeGroupes | kModeValeurUsed);
        AddSpecial(n++, 14, kModeAlpha | kModeGroupes | kModeValeurUsed);
        AddSpecial(n++, 42, kModeNumerique | kModeEntreprise | kModeEValeurUsed);
        // Add builds the index before AddSpecial sets the special id, so the last item is indexed
        // only by this call. A test that calls AddSpecial itself has to rebuild the index too.
        table.BuildSpecialIndex();

        company = std::make_unique<CValueSet>(&table, &host, nullptr);
        group = std::make_unique<CValueSet>(&table, &host, company.get());
        group->SetValue(Fract64(300), SpecialFieldId(13), -1, 0);
        // The employee has the company as its parent, like the group; its link to the group comes
        // only from AttachToGroup.
        employee = std::make_unique<CValueSet>(&table, &host, company.get());
        employee->AttachToGroup(group.get());
    }

    void TearDown() override { CLangState::Instance().Reset(); }

    CRubrique* Add(uint16_t number, const char* ident, int16_t genre, uint32_t modes)
    {
        auto* item = new CRubrique(nullptr, number);
        item->SetIdent(ident);
        item->SetGenre(genre);
        item->SetModes(modes);
        table.Append(item);
        table.BuildSpecialIndex();
        return item;
    }

    CRubrique* AddSpecial(uint16_t number, int special, uint32_t modes)
    {
        // Two base-26 letters keep the idents distinct: 1 gives "SPECIAAB", 42 gives "SPECIABQ"
        // (42 = 1 * 26 + 16).
        const std::string ident = "SPECIA" + std::string{char('A' + special / 26), char('A' + special % 26)};
        CRubrique* item = Add(number, ident.c_str(), rub::kDonnee, modes);
        item->SetSpecialId(special);
        return item;
    }

    std::string Text(const CValueSet& set, rub::FieldId id, int period = -1, int mode = -1)
    {
        std::string out;
        set.GetText(out, id, period, mode);
        return out;
    }

    Fract64 Value(const CValueSet& set, rub::FieldId id, int period = -1, int mode = -1)
    {
        Fract64 out;
        set.GetValue(out, id, period, mode);
        return out;
    }

    // Members are destroyed in reverse order, so the employee goes first and the table last; keep
    // the sets declared after what they point to.
    CRubriqueTable table;
    TestHost host;
    std::unique_ptr<CValueSet> company;
    std::unique_ptr<CValueSet> group;
    std::unique_ptr<CValueSet> employee;
};

}  // namespace valuetest

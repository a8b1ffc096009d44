// Small salaries through a club's year of 2027: a salary of at most 2,500 a
// year from one employer bears AVS/AI/APG and AC only when the employee asks,
// except in a private household and in the arts; the month the year's salary
// passes 2,500 takes the whole year's contributions. Each month is made by
// "Fait tous les salaires du mois"; the AVS file lists only who contributes.
// Hand figures at the federal rates: AVS/AI/APG 5.3 %, AC 1.1 %, each side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "duzazore/document/CExportModel.h"
#include "duzazore/document/CExportModelList.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/exchange/AvsExport.h"
#include "duzazore/exchange/ExportWithModel.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;
using norvale::testing::TestUi;

constexpr int kYear = 2027;
constexpr const char* kAvsNumber = "756.1234.5678.97";

class ModelSmallSalaryTest : public ModelEmployeeTest {
protected:
    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        m_doc.SetYear(kYear);
        m_doc.GetPeriods().ShiftPeriodsToYear(kYear);
        for (const char* ident : {"DEMCOAVS", "EXCEPAVS", "SALMINAV"})
            ASSERT_NE(m_doc.GetRubriqueTable()->FindById(ident), nullptr) << ident;
    }
    // A coach paid 50.00 a session, born in the given year.
    CValueSet* Coach(const char* name, int birthYear)
    {
        m_employee = docbuild::AddEmployee(m_doc, ++m_number, name, "Coach");
        m_employee->SetText(kAvsNumber, Field("NOASSURE"), -1, 0);
        EnterDate("NAISSANC", birthYear, 3, 1);
        Enter("TAUXHORD", 50);
        return m_employee;
    }
    // The sessions of each month, then the month's salaries made.
    void MakeYear(const std::vector<std::pair<CValueSet*, std::vector<int64_t>>>& sessions)
    {
        for (int period = 0; period < 12; ++period) {
            for (const auto& [coach, months] : sessions)
                coach->SetValue(Fract64(months[size_t(period)]), Field("SALHORAI", kQuantite), period, 0);
            m_doc.MakeMonthSalaries(period, -1, 0, nullptr, nullptr);
            for (const auto& [coach, months] : sessions)
                EXPECT_TRUE(coach->HasSalary(period)) << period;
        }
    }
    Fract64 ReadOf(CValueSet* set, const char* ident, int period, int k = kValeur) const
    {
        Fract64 v;
        set->GetValue(v, Field(ident, k), period, 0);
        return v;
    }
    // The surnames on the lines of the model's "Salaires AVS" export of the
    // period (its text kept in m_clipboard).
    std::vector<std::string> AvsExportNames(int period)
    {
        CExportModel* model = nullptr;
        for (int i = 0; i < m_doc.GetExportModels().GetCount(); ++i) {
            if (m_doc.GetExportModels().GetModel(i)->GetIdentifier() == "SALAIAVS")
                model = m_doc.GetExportModels().GetModel(i);
        }
        if (model == nullptr)
            return {};
        model->SetOptions(model->GetOptions() | CExportModel::kOptionClipboard);
        m_clipboard.clear();
        SetExportClipboardSink([this](const std::string& text) { m_clipboard = text; });
        TestUi().ExpectMessage(kMsgLinesExported);
        ExportWithModel(m_doc, *model, period, kExportAllEmployees);
        SetExportClipboardSink({});
        std::vector<std::string> names;
        for (const std::string coach : {"Quiet", "Asking", "Busy"}) {
            std::string upper = coach;
            for (char& c : upper)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            if (m_clipboard.find("\"" + coach + "\"") != std::string::npos ||
                m_clipboard.find("\"" + upper + "\"") != std::string::npos)
                names.push_back(coach);
        }
        return names;
    }
    // An employee on an agreed monthly salary from the entry to the exit
    // (days of 2027; 0: none).
    CValueSet* Engaged(const char* name, int64_t monthly, int entryMonth, int exitMonth, int exitDay)
    {
        m_employee = docbuild::AddEmployee(m_doc, ++m_number, name, "Staff");
        m_employee->SetText(kAvsNumber, Field("NOASSURE"), -1, 0);
        EnterDate("NAISSANC", 1990, 3, 1);
        Enter("SALMENSD", monthly);
        if (entryMonth > 0)
            EnterDate("1OIJPME5", kYear, entryMonth, 1);
        if (exitMonth > 0)
            EnterDate("AA4WHNKD", kYear, exitMonth, exitDay);
        return m_employee;
    }
    // Types a date into the month view of a period: it holds from that
    // month on (the exit entered in its month, a second season).
    void EnterMonthDate(const char* ident, int period, int month, int day)
    {
        int32_t date = 0;
        ASSERT_EQ(DateToDayNumber(kYear, month, day, date), 0);
        m_employee->SetValue(Fract64(date), Field(ident), period, 0);
    }
    // The records of the year's AVS file.
    std::string AvsRecords()
    {
        std::string records;
        std::string tooWide;
        EXPECT_TRUE(BuildAvsRecords(
            m_doc, {"12345678", "FC LAC", "RUE DU PORT 1", "6000", "LUZERN", "22", "P  "}, records, tooWide))
            << tooWide;
        return records;
    }
    // The employee records of the AVS file that carry a name.
    static std::vector<std::string> RecordsOf(const std::string& records, const std::string& name)
    {
        std::vector<std::string> found;
        const size_t length = size_t(kAvsRecordLength + 2);
        for (size_t at = 0; at + length <= records.size(); at += length) {
            if (records.compare(at + 37, name.size(), name) == 0)
                found.push_back(records.substr(at, length));
        }
        return found;
    }
    int m_number = 1;
    std::string m_clipboard;
};

// Four sessions a month, 200.00, 2,000 in the year.
const std::vector<int64_t> kFourSessions(12, 4);

TEST_F(ModelSmallSalaryTest, SmallSalaryContributesOnlyOnRequestOrPastTheLimit)
{
    CValueSet* quiet = Coach("Quiet", 1990);
    CValueSet* asking = Coach("Asking", 1990);
    Enter("DEMCOAVS", 1);
    CValueSet* busy = Coach("Busy", 1990);
    // 200.00 a month to September (1,800), 18 sessions in October (900.00):
    // 2,700 in the year to October; 200.00 in November and December.
    std::vector<int64_t> busySessions = kFourSessions;
    busySessions[9] = 18;
    MakeYear({{quiet, kFourSessions}, {asking, kFourSessions}, {busy, busySessions}});

    struct Month {
        CValueSet* coach;
        int period;
        int64_t gross, avsSalary, avs, acSalary, ac;  // centimes
    };
    const Month months[] = {
        // 2,000 in the year without a request: nothing deducted, the whole
        // 200.00 paid.
        {quiet, 0, 20000, 0, 0, 0, 0},
        {quiet, 11, 20000, 0, 0, 0, 0},
        // Asked for: 5.3 % of 200.00 = 10.60, 1.1 % = 2.20 every month.
        {asking, 0, 20000, 20000, 1060, 20000, 220},
        {asking, 11, 20000, 20000, 1060, 20000, 220},
        // Within 2,500 to September: nothing.
        {busy, 8, 20000, 0, 0, 0, 0},
        // October's 900.00 takes the year past 2,500: the year's 2,700 is
        // subject, 5.3 % = 143.10 and 1.1 % = 29.70, all in October.
        {busy, 9, 90000, 270000, 14310, 270000, 2970},
        // Past the limit each month bears its own: 10.60 and 2.20.
        {busy, 10, 20000, 20000, 1060, 20000, 220},
    };
    for (const Month& m : months) {
        SCOPED_TRACE(m_doc.FormatEmployeeName(m.coach) + " period " + std::to_string(m.period));
        EXPECT_EQ(ReadOf(m.coach, "QQ2AXE6I", m.period), Chf(m.gross));
        EXPECT_EQ(ReadOf(m.coach, "DEDAVSAI", m.period, kDeterminant), Chf(m.avsSalary));
        EXPECT_EQ(ReadOf(m.coach, "DEDAVSAI", m.period), Chf(m.avs));
        EXPECT_EQ(ReadOf(m.coach, "DEDAVSAI", m.period, kEValeur), Chf(m.avs));
        EXPECT_EQ(ReadOf(m.coach, "DEDACEMP", m.period, kDeterminant), Chf(m.acSalary));
        EXPECT_EQ(ReadOf(m.coach, "DEDACEMP", m.period), Chf(m.ac));
        EXPECT_EQ(ReadOf(m.coach, "XHBO4TKI", m.period), Chf(m.gross - m.avs - m.ac));
    }
    // The busy coach's year: 3,100 subject, 143.10 + 2 x 10.60 = 164.30 =
    // 5.3 % of 3,100; AC 29.70 + 2 x 2.20 = 34.10 = 1.1 % of 3,100.
    Fract64 avs(0);
    Fract64 ac(0);
    for (int period = 0; period < 12; ++period) {
        avs = avs + ReadOf(busy, "DEDAVSAI", period);
        ac = ac + ReadOf(busy, "DEDACEMP", period);
    }
    EXPECT_EQ(avs, Chf(16430));
    EXPECT_EQ(ac, Chf(3410));

    // The AVS file declares the asking coach's months and the busy coach's
    // 2,700 in October and 200 in November and December, never the quiet
    // coach.
    std::string records;
    std::string tooWide;
    ASSERT_TRUE(BuildAvsRecords(m_doc, {"12345678", "FC LAC", "RUE DU PORT 1", "6000", "LUZERN", "22", "P  "},
                                records, tooWide));
    EXPECT_EQ(records.find("QUIET"), std::string::npos) << records;
    int asked = 0;
    int busyRecords = 0;
    for (size_t at = records.find("ASKING"); at != std::string::npos; at = records.find("ASKING", at + 1))
        ++asked;
    for (size_t at = records.find("BUSY"); at != std::string::npos; at = records.find("BUSY", at + 1))
        ++busyRecords;
    EXPECT_EQ(asked, 12);
    EXPECT_EQ(busyRecords, 3);

    // The model's export of a month's AVS salaries: in September the asking
    // coach alone, in October the busy coach's 2,700.00 too.
    EXPECT_EQ(AvsExportNames(8), (std::vector<std::string>{"Asking"}));
    EXPECT_EQ(AvsExportNames(9), (std::vector<std::string>{"Asking", "Busy"}));
    EXPECT_NE(m_clipboard.find("2700.00"), std::string::npos) << m_clipboard;
}

// Short employments on an agreed monthly salary: the limit of 2,500 is per
// calendar year from one employer, never prorated, so the year's AVS salary
// is foreseen over the days employed in the year (from the entry, or 1
// January, to the exit, or 31 December), not over twelve months:
//   a student hired for December on 2,400: 2,400;
//   an entrant on 1 October at 800 a month: 3 x 800 = 2,400;
//   a leaver on 31 March at 800 a month: 3 x 800 = 2,400;
// none deducts AVS/AC (each deducted 5.3 % + 1.1 % of 2,400 = 127.20 +
// 26.40) nor is in the AVS file. An entrant on 1 November at 1,300 a month
// foresees 2 x 1,300 = 2,600, above 2,500: 5.3 % = 68.90 and 1.1 % = 14.30
// from November, AVS 137.80 in the year. When the year passes 2,500 after
// all (the October entrant paid a bonus of 200 in December: 2,600), that
// month catches the year up: AVS 5.3 % of 2,600 = 137.80, AC 28.60.
TEST_F(ModelSmallSalaryTest, ShortEmploymentForeseesTheYearOverItsMonths)
{
    CValueSet* student = Engaged("Student", 2400, 12, 12, 31);
    CValueSet* october = Engaged("October", 800, 10, 0, 0);
    CValueSet* leaver = Engaged("Leaver", 800, 0, 3, 31);
    CValueSet* november = Engaged("November", 1300, 11, 0, 0);
    CValueSet* bonus = Engaged("Bonus", 800, 10, 0, 0);
    bonus->SetValue(Fract64(200), Field("GRATIFIC"), 11, 0);
    for (int period = 0; period < 12; ++period)
        m_doc.MakeMonthSalaries(period, -1, 0, nullptr, nullptr);

    struct Month {
        CValueSet* employee;
        int period;
        int64_t gross, avsSalary, avs, acSalary, ac;  // centimes
    };
    const Month months[] = {
        {student, 11, 240000, 0, 0, 0, 0},
        {october, 9, 80000, 0, 0, 0, 0},
        {october, 11, 80000, 0, 0, 0, 0},
        {leaver, 0, 80000, 0, 0, 0, 0},
        {leaver, 2, 80000, 0, 0, 0, 0},
        {november, 10, 130000, 130000, 6890, 130000, 1430},
        {november, 11, 130000, 130000, 6890, 130000, 1430},
        {bonus, 10, 80000, 0, 0, 0, 0},
        {bonus, 11, 100000, 260000, 13780, 260000, 2860},
    };
    for (const Month& m : months) {
        SCOPED_TRACE(m_doc.FormatEmployeeName(m.employee) + " period " + std::to_string(m.period));
        EXPECT_TRUE(m.employee->HasSalary(m.period));
        EXPECT_EQ(ReadOf(m.employee, "QQ2AXE6I", m.period), Chf(m.gross));
        EXPECT_EQ(ReadOf(m.employee, "DEDAVSAI", m.period, kDeterminant), Chf(m.avsSalary));
        EXPECT_EQ(ReadOf(m.employee, "DEDAVSAI", m.period), Chf(m.avs));
        EXPECT_EQ(ReadOf(m.employee, "DEDACEMP", m.period, kDeterminant), Chf(m.acSalary));
        EXPECT_EQ(ReadOf(m.employee, "DEDACEMP", m.period), Chf(m.ac));
    }
    EXPECT_FALSE(leaver->HasSalary(3));
    EXPECT_FALSE(student->HasSalary(10));

    // The AVS file declares the November entrant's two months and the
    // bonus's catch-up, never the three short employments.
    std::string records;
    std::string tooWide;
    ASSERT_TRUE(BuildAvsRecords(m_doc,
                                {"12345678", "HOTEL DU LAC", "RUE DU PORT 1", "6000", "LUZERN", "22", "P  "},
                                records, tooWide));
    const auto count = [&records](const std::string& name) {
        int n = 0;
        for (size_t at = records.find(name); at != std::string::npos; at = records.find(name, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("STUDENT"), 0) << records;
    EXPECT_EQ(count("OCTOBER"), 0) << records;
    EXPECT_EQ(count("LEAVER"), 0) << records;
    EXPECT_EQ(count("NOVEMBER"), 2) << records;
    EXPECT_EQ(count("BONUS"), 1) << records;
}

// The month a small salary passes the year's limit, its AVS and AC bases
// take the months before it: 6 x 200.00 to June and 1,400.00 in July make
// 2,600.00, the July slip's AVS and AC bases above its gross of 1,400.00.
// The slip says why beside both, in the employee's language; June and
// August say nothing. Nor does the AC of a salary of 20,000 in January
// (12,350 insured under the ceiling of 148,200 / 12) and 5,000 in February,
// whose insured 24,700 - 12,350 = 12,350 stands above its month's 5,000.
TEST_F(ModelSmallSalaryTest, CatchUpSlipSaysWhyTheBaseIsAboveTheGross)
{
    CValueSet* high = Engaged("High", 20000, 0, 0, 0);
    Enter("SALMENSD", 5000, 1);
    CValueSet* french = Coach("Busy", 1990);
    CValueSet* german = Coach("Asking", 1990);
    Enter("LANGUEEM", 1);
    std::vector<int64_t> sessions = kFourSessions;
    sessions[6] = 28;
    MakeYear({{french, sessions}, {german, sessions}});
    EXPECT_EQ(ReadOf(french, "QQ2AXE6I", 6), Chf(140000));
    EXPECT_EQ(ReadOf(french, "DEDAVSAI", 6, kDeterminant), Chf(260000));
    CGraList* slip = nullptr;
    for (int slot = 0; slot < m_doc.GetPresentationCount(); ++slot) {
        if (m_doc.GetPresentation(slot)->GetIdent() == "FICHESAL")
            slip = m_doc.GetPresentation(slot);
    }
    ASSERT_NE(slip, nullptr);
    const auto notes = [&](CValueSet* coach, int period, const std::string& note) {
        slip->Evaluate(nullptr, m_doc.GetDefaultFormat(), coach, period, CGraList::kInitAll);
        int n = 0;
        for (const auto& object : slip->GetObjectList())
            n += object->GetValueText() == note ? 1 : 0;
        return n;
    };
    const std::string frenchNote = "rattrapage salaire minime";
    const std::string germanNote = "Nachholung geringf\xFCgiger Lohn";
    EXPECT_EQ(notes(french, 6, frenchNote), 2);
    EXPECT_EQ(notes(german, 6, germanNote), 2);
    for (int period : {5, 7}) {
        SCOPED_TRACE(period);
        EXPECT_EQ(notes(french, period, frenchNote), 0);
        EXPECT_EQ(notes(german, period, germanNote), 0);
    }
    EXPECT_EQ(ReadOf(high, "DEDACEMP", 1, kDeterminant), Chf(1235000));
    EXPECT_EQ(notes(high, 1, frenchNote), 0);
}

// A small salary whose exit is entered in its month: 800.00 a month from
// January, no exit foreseen, so January and February foresee 9,600 in the
// year and each deducts 5.3 % = 42.40 AVS/AI/APG and 1.1 % = 8.80 AC (the
// employer as much). The exit of 31.03 entered in March (in the month view or
// in the employee's data) makes the year 3 x 800 = 2,400, within 2,500:
// March gives back what the year took, AVS -84.80 and AC -17.60 for the
// employee and the employer, its slip says why beside both bases
// ("restitution salaire minime", in German "Rückerstattung geringfügiger
// Lohn"), the year keeps no contribution and the AVS file declares nothing.
TEST_F(ModelSmallSalaryTest, ExitEnteredLateGivesBackTheYearWithinTheLimit)
{
    struct Case {
        const char* name;
        int language;    // 0 French, 1 German
        int exitPeriod;  // -1: the employee's data, else the month view
        const char* note;
    };
    const Case cases[] = {
        {"Late", 0, 2, "restitution salaire minime"},
        {"Spaet", 1, -1, "R\374ckerstattung geringf\374giger Lohn"},
    };
    std::vector<CValueSet*> leavers;
    for (const Case& c : cases) {
        leavers.push_back(Engaged(c.name, 800, 0, 0, 0));
        Enter("LANGUEEM", c.language);
    }
    for (int period = 0; period < 2; ++period)
        m_doc.MakeMonthSalaries(period, -1, 0, nullptr, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        m_employee = leavers[i];
        if (cases[i].exitPeriod < 0)
            EnterDate("AA4WHNKD", kYear, 3, 31);
        else
            EnterMonthDate("AA4WHNKD", cases[i].exitPeriod, 3, 31);
    }
    m_doc.MakeMonthSalaries(2, -1, 0, nullptr, nullptr);

    const std::string records = AvsRecords();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        CValueSet* leaver = leavers[i];
        for (int period : {0, 1}) {
            EXPECT_EQ(ReadOf(leaver, "DEDAVSAI", period), Chf(4240));
            EXPECT_EQ(ReadOf(leaver, "DEDACEMP", period), Chf(880));
        }
        ASSERT_TRUE(leaver->HasSalary(2));
        EXPECT_EQ(ReadOf(leaver, "QQ2AXE6I", 2), Chf(80000));
        EXPECT_EQ(ReadOf(leaver, "DEDAVSAI", 2, kDeterminant), Chf(-160000));
        EXPECT_EQ(ReadOf(leaver, "DEDAVSAI", 2), Chf(-8480));
        EXPECT_EQ(ReadOf(leaver, "DEDAVSAI", 2, kEValeur), Chf(-8480));
        EXPECT_EQ(ReadOf(leaver, "DEDACEMP", 2, kDeterminant), Chf(-160000));
        EXPECT_EQ(ReadOf(leaver, "DEDACEMP", 2), Chf(-1760));
        EXPECT_EQ(ReadOf(leaver, "DEDACEMP", 2, kEValeur), Chf(-1760));
        EXPECT_EQ(SlipNotes(leaver, 2, cases[i].note), 2);
        EXPECT_EQ(SlipNotes(leaver, 1, cases[i].note), 0);
        std::string upper = cases[i].name;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(RecordsOf(records, upper).empty()) << records;
    }
}

// Two small seasons that pass 2,500 together: 800.00 a month for
// 01.01-31.03 (2,400, within the limit: nothing deducted) and again for
// 01.07-31.08, typed in July's month view. July foresees 2,400 + 2 x 800 =
// 4,000 and catches the year up: 5.3 % of 3,200 = 169.60 AVS/AI/APG, 1.1 % =
// 35.20 AC; August 42.40 and 8.80. The AVS file declares each month's 800
// under its own season: January to March from 0101 to 3103, July and
// August from 0107 to 3108, 4,000 in the year.
TEST_F(ModelSmallSalaryTest, TwoSmallSeasonsAreDeclaredUnderTheirOwnDates)
{
    CValueSet* seasons = Engaged("Seasons", 800, 1, 3, 31);
    EnterMonthDate("1OIJPME5", 6, 7, 1);
    EnterMonthDate("AA4WHNKD", 6, 8, 31);
    for (int period = 0; period < 12; ++period)
        m_doc.MakeMonthSalaries(period, -1, 0, nullptr, nullptr);
    for (int period : {0, 2})
        EXPECT_EQ(ReadOf(seasons, "DEDAVSAI", period), Chf(0)) << period;
    EXPECT_EQ(ReadOf(seasons, "DEDAVSAI", 6, kDeterminant), Chf(320000));
    EXPECT_EQ(ReadOf(seasons, "DEDAVSAI", 6), Chf(16960));
    EXPECT_EQ(ReadOf(seasons, "DEDACEMP", 6), Chf(3520));
    EXPECT_EQ(ReadOf(seasons, "DEDAVSAI", 7), Chf(4240));

    const std::vector<std::string> records = RecordsOf(AvsRecords(), "SEASONS");
    const char* const dates[] = {"01013103", "01013103", "01013103", "01073108", "01073108"};
    ASSERT_EQ(records.size(), std::size(dates));
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].substr(54, 8), dates[i]);
        EXPECT_EQ(records[i].substr(69, 8), " 0000800");
    }
}

// The year's foresight of an hourly worker reads only what is known of the
// year. A regular part-timer with 6 hours a week typed in his data, 6 x 52
// / 12 = 26 h x 32.00 = 832.00 and 8.33 % holiday pay 69.31 a month:
// 901.31, an open-ended job, foresees 12 x 901.31 = 10,815.72, above 2,500,
// so January deducts 5.3 % = 47.77 -> 47.75 AVS/AI/APG and 1.1 % = 9.91 ->
// 9.90 AC (the employer as much), the family allowance fund's 1.2 % =
// 10.8157 -> 10.80 from the employer, and the AVS file has the month; March
// deducts its own 47.75 and 9.90, not three months at once. A coach without
// weekly hours at 4 sessions of 50.00 a month (200.00) to November, then
// 20 sessions in December (1,000.00): the year so far stays within 2,500 to
// November, nothing deducted; December's 2,200 + 1,000 = 3,200 catches the
// year up, 5.3 % = 169.60 and 1.1 % = 35.20, each side.
TEST_F(ModelSmallSalaryTest, HourlyPartTimerContributesFromTheFirstMonth)
{
    m_doc.GetCompany()->SetValue(Fract64(12, 1), Field("TAUXCAFE"), -1, 0);
    CValueSet* shop = Coach("Shop", 1990);
    Enter("TAUXHORD", 32);
    Enter("HEURSEMA", 6);
    m_employee->SetValue(Fract64(833, 2), Field("TXVACANC"), -1, 0);
    CValueSet* coach = Coach("Quiet", 1990);
    std::vector<int64_t> coachSessions = kFourSessions;
    coachSessions[11] = 20;
    MakeYear({{shop, std::vector<int64_t>(12, 26)}, {coach, coachSessions}});
    for (int period : {0, 2}) {
        SCOPED_TRACE(period);
        EXPECT_EQ(ReadOf(shop, "QQ2AXE6I", period), Chf(90131));
        EXPECT_EQ(ReadOf(shop, "DEDAVSAI", period, kDeterminant), Chf(90131));
        EXPECT_EQ(ReadOf(shop, "DEDAVSAI", period), Chf(4775));
        EXPECT_EQ(ReadOf(shop, "DEDAVSAI", period, kEValeur), Chf(4775));
        EXPECT_EQ(ReadOf(shop, "DEDACEMP", period), Chf(990));
        EXPECT_EQ(ReadOf(shop, "DEDACEMP", period, kEValeur), Chf(990));
        EXPECT_EQ(ReadOf(shop, "DEDCAFEM", period, kEValeur), Chf(1080));
    }
    for (int period = 0; period < 11; ++period) {
        EXPECT_EQ(ReadOf(coach, "DEDAVSAI", period), Chf(0)) << period;
        EXPECT_EQ(ReadOf(coach, "DEDACEMP", period), Chf(0)) << period;
    }
    EXPECT_EQ(ReadOf(coach, "QQ2AXE6I", 11), Chf(100000));
    EXPECT_EQ(ReadOf(coach, "DEDAVSAI", 11, kDeterminant), Chf(320000));
    EXPECT_EQ(ReadOf(coach, "DEDAVSAI", 11), Chf(16960));
    EXPECT_EQ(ReadOf(coach, "DEDAVSAI", 11, kEValeur), Chf(16960));
    EXPECT_EQ(ReadOf(coach, "DEDACEMP", 11), Chf(3520));
    const std::string records = AvsRecords();
    EXPECT_EQ(RecordsOf(records, "SHOP").size(), 12u) << records;
    EXPECT_EQ(RecordsOf(records, "QUIET").size(), 1u) << records;
}

// Hours already typed for the months to come are known of the year, without
// weekly hours: before January's salaries the clerk types the whole year.
//   The regular part-timer, 26 h every month at 32.00 + 8.33 % holiday
//   pay: 832.00 + 69.31 = 901.31 a month. January foresees 901.31 + 11 x
//   26 = 286 h x 32.00 x 1.0833 = 9,914.36 typed ahead = 10,815.67, above
//   2,500: every month deducts 5.3 % = 47.77 -> 47.75 AVS/AI/APG and 1.1 %
//   = 9.91 -> 9.90 AC, each side, and the AVS file has the twelve months
//   (before: nothing until March, which caught up 2,703.93).
//   The coach at 60.00 an hour, 4, 5, 3, 2, 6 and 7 h typed for January,
//   April, July, August, October and December: January foresees 240 + 23 h
//   x 60.00 = 1,620.00, within the limit: nothing in any month, no salary
//   in a month without hours, nothing declared.
TEST_F(ModelSmallSalaryTest, HoursTypedAheadForeseeTheYear)
{
    CValueSet* shop = Coach("Ahead", 1990);
    Enter("TAUXHORD", 32);
    m_employee->SetValue(Fract64(833, 2), Field("TXVACANC"), -1, 0);
    CValueSet* coach = Coach("Planned", 1990);
    Enter("TAUXHORD", 60);
    struct Worker {
        CValueSet* set;
        std::vector<int64_t> hours;
        int64_t gross, avs, ac;  // centimes, a month with hours (gross -1: not checked)
        size_t records;
    };
    const Worker workers[] = {
        {shop, std::vector<int64_t>(12, 26), 90131, 4775, 990, 12},
        {coach, {4, 0, 0, 5, 0, 0, 3, 2, 0, 6, 0, 7}, -1, 0, 0, 0},
    };
    // The whole year typed before January's salaries (the months without
    // a salary yet hold only the hours).
    for (const Worker& w : workers) {
        for (int period = 0; period < 12; ++period)
            w.set->SetValue(Fract64(w.hours[size_t(period)]), Field("SALHORAI", kQuantite), period, 0);
    }
    for (int period = 0; period < 12; ++period) {
        m_doc.MakeMonthSalaries(period, -1, 0, nullptr, nullptr);
        for (const Worker& w : workers) {
            SCOPED_TRACE(m_doc.FormatEmployeeName(w.set) + " period " + std::to_string(period));
            const bool worked = w.hours[size_t(period)] > 0;
            EXPECT_EQ(w.set->HasSalary(period), worked);
            if (!worked)
                continue;
            if (w.gross >= 0) {
                EXPECT_EQ(ReadOf(w.set, "QQ2AXE6I", period), Chf(w.gross));
            }
            EXPECT_EQ(ReadOf(w.set, "DEDAVSAI", period), Chf(w.avs));
            EXPECT_EQ(ReadOf(w.set, "DEDAVSAI", period, kEValeur), Chf(w.avs));
            EXPECT_EQ(ReadOf(w.set, "DEDACEMP", period), Chf(w.ac));
            EXPECT_EQ(ReadOf(w.set, "DEDACEMP", period, kEValeur), Chf(w.ac));
        }
    }
    const std::string records = AvsRecords();
    EXPECT_EQ(RecordsOf(records, "AHEAD").size(), workers[0].records) << records;
    EXPECT_EQ(RecordsOf(records, "PLANNED").size(), workers[1].records) << records;
}

// Occasional hourly workers whose year stays within 2,500, none of them
// with weekly hours: nothing is foreseen beyond the year's pay so far, so
// no month deducts AVS/AI/APG or AC and the AVS file declares nothing.
//   a coach at 60.00 an hour, 4 h in January, 5 in April, 3 in July, 2 in
//     August, 6 in October and 7 in December: 240 + 300 + 180 + 120 + 360 +
//     420 = 1,620.00 (January deducted 5.3 % of 240 x 12 = 12.70 AVS and
//     2.65 AC when the year was foreseen over the months paid);
//   a helper paid 8 sessions of 50.00 = 400.00 every other month from
//     January: 6 x 400 = 2,400;
//   a summer helper paid 12 sessions = 600.00 in June and July: 1,200
//     (63.60 AVS and 13.20 AC kept before).
// A month without hours has nothing to pay nor to give back: the month's
// command makes no salary for it and names the employee among those left
// out, so twelve runs make six salaries for the coach and the helper and two
// for the summer helper.
TEST_F(ModelSmallSalaryTest, OccasionalHourlyYearWithinTheLimitMakesNoSalaryWithoutHours)
{
    CValueSet* coach = Coach("Quiet", 1990);
    Enter("TAUXHORD", 60);
    CValueSet* helper = Coach("Helper", 1990);
    CValueSet* summer = Coach("Summer", 1990);
    const std::vector<std::pair<CValueSet*, std::vector<int64_t>>> year = {
        {coach, {4, 0, 0, 5, 0, 0, 3, 2, 0, 6, 0, 7}},
        {helper, {8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0}},
        {summer, {0, 0, 0, 0, 0, 12, 12, 0, 0, 0, 0, 0}},
    };
    Fract64 gross(0);
    for (int period = 0; period < 12; ++period) {
        SCOPED_TRACE(period);
        for (const auto& [worker, hours] : year)
            worker->SetValue(Fract64(hours[size_t(period)]), Field("SALHORAI", kQuantite), period, 0);
        std::vector<const CValueSet*> leftOut;
        m_doc.MakeMonthSalaries(period, -1, 0, nullptr, &leftOut);
        for (const auto& [worker, hours] : year) {
            const bool worked = hours[size_t(period)] > 0;
            EXPECT_EQ(worker->HasSalary(period), worked) << m_doc.FormatEmployeeName(worker);
            EXPECT_EQ(std::ranges::count(leftOut, worker), worked ? 0 : 1)
                << m_doc.FormatEmployeeName(worker);
            if (!worked)
                continue;
            EXPECT_EQ(ReadOf(worker, "DEDAVSAI", period), Chf(0)) << m_doc.FormatEmployeeName(worker);
            EXPECT_EQ(ReadOf(worker, "DEDAVSAI", period, kEValeur), Chf(0));
            EXPECT_EQ(ReadOf(worker, "DEDACEMP", period), Chf(0)) << m_doc.FormatEmployeeName(worker);
            EXPECT_EQ(ReadOf(worker, "DEDACEMP", period, kEValeur), Chf(0));
        }
        if (coach->HasSalary(period))
            gross = gross + ReadOf(coach, "QQ2AXE6I", period);
    }
    EXPECT_EQ(gross, Chf(162000));
    const std::string records = AvsRecords();
    for (const char* name : {"QUIET", "HELPER", "SUMMER"})
        EXPECT_TRUE(RecordsOf(records, name).empty()) << name << records;
}

// A staffing agency's student, the foresight only a forecast: 25.00 an
// hour, 8.33 % holiday pay and 8.33 % 13th on the hours' salary alone, paid
// with each salary, 4 hours a week typed (foreseen: 4 x 52 / 12 x 12 months
// x 27.0825 = 5,633.16, above 2,500), the family allowance fund's 1.2 %.
// She works 16, 24, 16 and 20 hours in March, June, September and December:
//   March 400.00 + 33.32 + 33.32 = 466.64: AVS 5.3 % = 24.73 -> 24.75, AC
//     1.1 % = 5.13 -> 5.15, the fund 5.60; September the same;
//   June 600.00 + 49.98 + 49.98 = 699.96: AVS 37.0979 -> 37.10, AC 7.70,
//     the fund 8.40;
//   December 500.00 + 41.65 + 41.65 = 583.30: the year's last salary reads
//     the year really paid, 2,216.54, within 2,500 and not asked for: it
//     gives back what the year took, AVS 24.75 + 37.10 + 24.75 = 86.60 and
//     AC 18.00 on each side, the fund 19.60; paid 583.30 + 86.60 + 18.00 =
//     687.90. The year keeps no AVS nor AC (before: December took 30.90 and
//     6.40 more, 117.50 and 24.40 in the year, box 9 141.90), box 9 of the
//     certificate is 0 and the AVS file has none of her months.
// The same student leaving on 30 September, typed in September's month
// view: September settles her year, 1,633.24, and gives back 24.75 +
// 37.10 = 61.85 and 5.15 + 7.70 = 12.85 (before: the foresight of her 270
// days, 4,224.87, kept them); the fund 14.00. With 30 hours in December, 874.96, her year
// is 2,508.20: past the limit, December deducts its own 46.37 -> 46.35, AC
// 9.62 -> 9.60, the fund 10.50; her year 132.95 and 27.60, box 9 160.55.
TEST_F(ModelSmallSalaryTest, TheYearsLastSalarySettlesOnWhatWasReallyPaid)
{
    m_doc.GetCompany()->SetValue(Fract64(12, 1), Field("TAUXCAFE"), -1, 0);
    struct Case {
        const char* name;
        int64_t decemberHours;
        int exitPeriod;                     // -1: none
        int settles;                        // the period that settles
        int64_t avsBack, acBack, fundBack;  // centimes, given back by it
        int64_t yearAvs, yearAc, boxNine;   // centimes
        size_t records;
    };
    const Case cases[] = {
        {"Student", 20, -1, 11, -8660, -1800, -1960, 0, 0, 0, 0},
        {"Leaving", 0, 8, 8, -6185, -1285, -1400, 0, 0, 0, 0},
        {"Busy", 30, -1, 11, 4635, 960, 1050, 13295, 2760, 16055, 4},
    };
    std::vector<CValueSet*> students;
    for (const Case& c : cases) {
        students.push_back(Coach(c.name, 2005));
        Enter("TAUXHORD", 25);
        Enter("HEURSEMA", 4);
        m_employee->SetValue(Fract64(833, 2), Field("TXVACANC"), -1, 0);
        m_employee->SetValue(Fract64(833, 2), Field("TX13HORA"), -1, 0);
        Enter("BASE13HO", 2);
        Enter("VERS13HO", 1);
        if (c.exitPeriod >= 0)
            EnterMonthDate("AA4WHNKD", c.exitPeriod, 9, 30);
    }
    for (int period = 0; period < 12; ++period) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const int64_t hours = period == 2 || period == 8 ? 16
                                  : period == 5              ? 24
                                  : period == 11             ? cases[i].decemberHours
                                                             : 0;
            students[i]->SetValue(Fract64(hours), Field("SALHORAI", kQuantite), period, 0);
        }
        m_doc.MakeMonthSalaries(period, -1, 0, nullptr, nullptr);
    }
    const std::string records = AvsRecords();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        m_employee = students[i];
        for (int period : {2, 8}) {
            EXPECT_EQ(ReadOf(m_employee, "QQ2AXE6I", period), Chf(46664));
            if (period != c.settles) {
                EXPECT_EQ(ReadOf(m_employee, "DEDAVSAI", period), Chf(2475));
                EXPECT_EQ(ReadOf(m_employee, "DEDACEMP", period), Chf(515));
            }
        }
        EXPECT_EQ(ReadOf(m_employee, "QQ2AXE6I", 5), Chf(69996));
        EXPECT_EQ(ReadOf(m_employee, "DEDAVSAI", 5), Chf(3710));
        const int p = c.settles;
        ASSERT_TRUE(m_employee->HasSalary(p));
        EXPECT_EQ(ReadOf(m_employee, "DEDAVSAI", p), Chf(c.avsBack));
        EXPECT_EQ(ReadOf(m_employee, "DEDAVSAI", p, kEValeur), Chf(c.avsBack));
        EXPECT_EQ(ReadOf(m_employee, "DEDACEMP", p), Chf(c.acBack));
        EXPECT_EQ(ReadOf(m_employee, "DEDACEMP", p, kEValeur), Chf(c.acBack));
        EXPECT_EQ(ReadOf(m_employee, "DEDCAFEM", p, kEValeur), Chf(c.fundBack));
        Fract64 avs(0);
        Fract64 ac(0);
        Fract64 boxNine(0);
        for (int period = 0; period < 12; ++period) {
            if (!m_employee->HasSalary(period))
                continue;
            avs = avs + ReadOf(m_employee, "DEDAVSAI", period) +
                  ReadOf(m_employee, "DEDAVSAI", period, kEValeur);
            ac = ac + ReadOf(m_employee, "DEDACEMP", period) +
                 ReadOf(m_employee, "DEDACEMP", period, kEValeur);
            boxNine = boxNine + CertificateAmount("9.", period);
        }
        EXPECT_EQ(avs, Chf(2 * c.yearAvs));
        EXPECT_EQ(ac, Chf(2 * c.yearAc));
        EXPECT_EQ(boxNine, Chf(c.boxNine));
        std::string upper = c.name;
        for (char& ch : upper)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(RecordsOf(records, upper).size(), c.records) << records;
    }
    EXPECT_EQ(ReadOf(students[0], "XHBO4TKI", 11), Chf(68790));
    EXPECT_EQ(SlipNotes(students[0], 11, "restitution salaire minime"), 2);
    EXPECT_FALSE(students[1]->HasSalary(11));
}

// The exceptions contribute from the first franc: an adult in a private
// household and a coach of a school of the arts at 200.00 a month deduct
// 10.60 and 2.20 from January. A young person in a household (22 in 2027)
// earning 50.00 a month stays within the 750 of the young: nothing; an
// agreed monthly salary of 1,000.00 (12,000 a year) is never small: 53.00 and
// 11.00 from January.
TEST_F(ModelSmallSalaryTest, ExceptionsAndAgreedSalariesContributeFromTheStart)
{
    struct Case {
        const char* name;
        int birthYear;
        int64_t exception;  // 0: none, 1: private household, 2: the arts
        int64_t sessions;
        int64_t agreed;   // francs a month
        int64_t avs, ac;  // centimes, each month
    };
    const Case cases[] = {
        {"Household", 1980, 1, 4, 0, 1060, 220},
        {"Arts", 1990, 2, 4, 0, 1060, 220},
        {"Young", 2005, 1, 1, 0, 0, 0},
        {"Agreed", 1990, 0, 0, 1000, 5300, 1100},
    };
    std::vector<std::pair<CValueSet*, std::vector<int64_t>>> year;
    for (const Case& c : cases) {
        CValueSet* coach = Coach(c.name, c.birthYear);
        if (c.exception > 0)
            Enter("EXCEPAVS", c.exception);
        if (c.agreed > 0)
            Enter("SALMENSD", c.agreed);
        year.emplace_back(coach, std::vector<int64_t>(12, c.sessions));
    }
    MakeYear(year);
    // The clerk picks the exception by its name in the list.
    std::string shown;
    year[0].first->GetText(shown, Field("EXCEPAVS"), -1, -1);
    EXPECT_EQ(shown, "M\xE9nage priv\xE9");
    year[1].first->GetText(shown, Field("EXCEPAVS"), -1, -1);
    EXPECT_EQ(shown, "Culture");
    for (size_t i = 0; i < std::size(cases); ++i) {
        for (int period : {0, 11}) {
            SCOPED_TRACE(std::string(cases[i].name) + " period " + std::to_string(period));
            EXPECT_EQ(ReadOf(year[i].first, "DEDAVSAI", period), Chf(cases[i].avs));
            EXPECT_EQ(ReadOf(year[i].first, "DEDACEMP", period), Chf(cases[i].ac));
        }
    }
}

}  // namespace

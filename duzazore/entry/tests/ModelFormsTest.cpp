// The data forms of a file made from the model, opened by the document's
// commands as a clerk opens them on the first day.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CEmplTab.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "duzazore/entry/CFaireTousState.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/ModelDocument.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "duzazore/document/tests/TaxTariffFiles.h"
#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;

class ModelFormsTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        // The model's source as the build copies it beside the program.
        ASSERT_TRUE(BuildModelDocument(doc, platform::ProgramFolder() + "/resources/salaires/model", 2027));
        docbuild::AddEmployee(doc, 1, "Muster", "Anna");
        doc.SetCurrentEmployeePeriod(0, 1);
    }
    // What the form shows: its caption, and per shown tab its title and the
    // labels of its rows.
    struct Shown {
        std::string caption;
        std::vector<std::string> tabs;
        std::vector<std::vector<std::string>> rows;
    };
    Shown Open(const std::function<void(CDataFormCommands&)>& command)
    {
        Shown shown;
        norvale::testing::TestUi().ExpectDialog(
            CDataSheet::kTemplate, platform::kCancel, [&](platform::DialogState& s) {
                auto& sheet = dynamic_cast<CDataSheet&>(s);
                shown.caption = platform::Cp1252ToUtf8(sheet.GetCaption());
                for (size_t t = 0; t < sheet.GetShownTabs().size(); ++t) {
                    sheet.SelectTab(int(t));
                    shown.tabs.push_back(platform::Cp1252ToUtf8(sheet.GetCurrentTab()->GetTitle()));
                    shown.rows.emplace_back();
                    for (size_t r = 0; r < sheet.GetRows().size(); ++r)
                        shown.rows.back().push_back(platform::Cp1252ToUtf8(sheet.LabelText(int(r))));
                }
            });
        CDataFormCommands commands(doc, nullptr, false);
        command(commands);
        return shown;
    }

    // Runs the employee's data form with the current period; when the
    // month's salary is made the clerk edits the data or consults the month.
    void EmployeeData(int current, bool consult, int answer, const std::function<void(CDataSheet&)>& script)
    {
        doc.SetCurrentEmployeePeriod(0, current);
        if (doc.GetEmployee(0)->HasSalary(current))
            norvale::testing::TestUi().ExpectDialog(
                CEmplDataChoiceState::kTemplate, platform::kOk, [=](platform::DialogState& s) {
                    dynamic_cast<CEmplDataChoiceState&>(s).m_consult = consult;
                });
        norvale::testing::TestUi().ExpectDialog(CDataSheet::kTemplate, answer, [&](platform::DialogState& s) {
            script(dynamic_cast<CDataSheet&>(s));
        });
        CDataFormCommands(doc, nullptr, false).OnEmployeeData(false);
    }
    // The month's salary; expectMessages announces the messages its OK gives.
    void MonthSalary(int current, int answer, const std::function<void(CDataSheet&)>& script,
                     const std::function<void()>& expectMessages = {})
    {
        doc.SetCurrentEmployeePeriod(0, current);
        norvale::testing::TestUi().ExpectDialog(CDataSheet::kTemplate, answer, [&](platform::DialogState& s) {
            script(dynamic_cast<CDataSheet&>(s));
        });
        if (expectMessages)
            expectMessages();
        CDataFormCommands(doc, nullptr, false).OnSalaireDuMois();
    }
    // The days of « Pension seule » typed in the month's salary, OK.
    void TypeBoardDays(int period, const char* days, const std::function<void()>& expectMessages = {})
    {
        MonthSalary(
            period, platform::kOk,
            [&](CDataSheet& sheet) {
                const int row = RowOf(sheet, "Pension seule");
                ASSERT_GE(row, 0);
                EXPECT_TRUE(sheet.CommitText(row, 4, days));  // the days' column
            },
            expectMessages);
    }
    // The Geneva cook of the board tests, in place of the file's employee:
    // born on 1 March 1990, entered on 16 June 2027 at 4,100.00 a month, A0N.
    CValueSet* HireTheGenevaCook()
    {
        doc.RemoveEmployeeAt(0);
        CValueSet* cook = docbuild::AddEmployee(doc, 1, "Muster", "Anna");
        const CRubriqueTable& table = *doc.GetRubriqueTable();
        const auto enter = [&](const char* ident, int32_t value) {
            cook->SetValue(Fract64(value), MakeFieldId(table.FindById(ident)->GetNumero(), kValeur), -1, 0);
        };
        int32_t day = 0;
        EXPECT_EQ(DateToDayNumber(2027, 6, 16, day), 0);
        enter("1OIJPME5", day);
        EXPECT_EQ(DateToDayNumber(1990, 3, 1, day), 0);
        enter("NAISSANC", day);
        enter("SALMENSD", 4100);
        enter("33FKL1EN", TariffSlot(doc, "GE2027-A0N"));
        return cook;
    }
    // "Fait tous les salaires du mois".
    void AllSalaries(int period)
    {
        // Their sex chosen: the command names the employees without one.
        for (int e = 0; e < doc.GetEmployeeCount(); ++e) {
            Fract64 sex;
            doc.GetEmployee(e)->GetValue(sex, SpecialFieldId(kSpecialSex), -1, 0);
            if (sex.IsNaN())
                doc.GetEmployee(e)->SetValue(Fract64(0), SpecialFieldId(kSpecialSex), -1, 0);
        }
        norvale::testing::TestUi().ExpectDialog(
            CFaireTousState::kTemplate, platform::kOk,
            [=](platform::DialogState& s) { dynamic_cast<CFaireTousState&>(s).ChoosePeriod(period); });
        CDataFormCommands(doc, nullptr, false).DoAllSalaries();
    }
    // The row whose label starts with the text, its tab selected; -1 for none.
    static int RowOf(CDataSheet& sheet, const std::string& label)
    {
        for (size_t t = 0; t < sheet.GetShownTabs().size(); ++t) {
            sheet.SelectTab(int(t));
            for (size_t r = 0; r < sheet.GetRows().size(); ++r) {
                if (platform::Cp1252ToUtf8(sheet.LabelText(int(r))).starts_with(label))
                    return int(r);
            }
        }
        return -1;
    }
    // The amounts the month view of the row shows for the twelve months,
    // without the mark of a typed value; the view is left by Cancel.
    static std::vector<std::string> MonthView(CDataSheet& sheet, const std::string& label)
    {
        std::vector<std::string> months;
        const int row = RowOf(sheet, label);
        EXPECT_GE(row, 0) << label;
        if (row < 0)
            return months;
        sheet.OpenPeriodView(row);
        for (int month = 0; month < 12; ++month) {
            std::string text = sheet.CellText(month + 1, 6);  // row 0: the whole year
            months.push_back(text.starts_with("* ") ? text.substr(2) : text);
        }
        sheet.OnCancel();
        return months;
    }

    CDuzazoreDoc doc;
};

bool Contains(const std::vector<std::string>& labels, const std::string& label)
{
    for (const std::string& shown : labels)
        if (shown.find(label) != std::string::npos)
            return true;
    return false;
}

TEST_F(ModelFormsTest, EachUseOpensOnTheTabsAClerkExpectsAndNoneIsEmpty)
{
    struct Case {
        const char* use;
        std::function<void(CDataFormCommands&)> command;
        std::vector<std::string> tabs;
        std::vector<std::string> firstTabRows;  // some of the rows of the first tab
    };
    const Case cases[] = {
        {"identity",
         [](CDataFormCommands& c) { c.OnCompanyForm(CDataFormCommands::kIdentity); },
         {"Entreprise"},
         {"Raison sociale", "Adresse de l'entreprise", "NPA de l'entreprise", "Caisse AVS"}},
        {"coefficients",
         [](CDataFormCommands& c) { c.OnCompanyForm(CDataFormCommands::kCoefficients); },
         {"Taux et plafonds"},
         {"Taux AVS/AI/APG", "Taux AC", "Salaire annuel maximal AC", "Taux AANP",
          "Taux allocations familiales"}},
        {"employee",
         [](CDataFormCommands& c) { c.OnEmployeeData(false); },
         {"Identité", "Engagement"},
         {"Nom", "Prénom", "Adresse", "NPA", "Localité", "N° AVS", "Date de naissance", "Sexe", "État civil",
          "Nationalité", "Date d'entrée", "Date de sortie"}},
        {"groups", [](CDataFormCommands& c) { c.OnGroups(); }, {}, {"Nom du groupe", "Caisse LPP"}},
        {"salary",
         [](CDataFormCommands& c) { c.OnSalaireDuMois(); },
         {"Salaire", "Déductions"},
         {"Salaire mensuel", "Taux horaire", "13e salaire"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        const Shown shown = Open(c.command);
        ASSERT_FALSE(shown.tabs.empty());
        if (!c.tabs.empty()) {
            EXPECT_EQ(shown.tabs, c.tabs);
        }
        for (const auto& rows : shown.rows)
            EXPECT_FALSE(rows.empty());
        for (const std::string& row : c.firstTabRows)
            EXPECT_TRUE(Contains(shown.rows[0], row)) << row;
    }
    // The identity opens on the name.
    const Shown employee = Open([](CDataFormCommands& c) { c.OnEmployeeData(false); });
    ASSERT_FALSE(employee.rows.empty());
    ASSERT_GE(employee.rows[0].size(), 3u);
    EXPECT_NE(employee.rows[0][0].find("Nom"), std::string::npos);
    EXPECT_NE(employee.rows[0][1].find("Prénom"), std::string::npos);
    EXPECT_NE(employee.rows[0][2].find("Adresse"), std::string::npos);
}

TEST_F(ModelFormsTest, TheMonthsFormNamesTheEmployeeAndTheMonth)
{
    EXPECT_EQ(Open([](CDataFormCommands& c) { c.OnSalaireDuMois(); }).caption,
              "Salaire de MUSTER Anna - février 2027");
    EXPECT_EQ(Open([](CDataFormCommands& c) { c.OnEmployeeData(false); }).caption,
              "Données de MUSTER Anna - Février 2027");
    // Without a first name, no blank is left before the dash.
    doc.GetEmployee(0)->SetText("", SpecialFieldId(docbuild::kSpecialFirstName), -1, 0);
    EXPECT_EQ(Open([](CDataFormCommands& c) { c.OnEmployeeData(false); }).caption,
              "Données de MUSTER - Février 2027");
}

// Carried data typed once January's salary is made (the occupation rate)
// reach January, the month being paid, and the form says so; once January
// is posted they start in February.
TEST_F(ModelFormsTest, CarriedDataEditedForTheMonthBeingPaid)
{
    CValueSet* anna = doc.GetEmployee(0);
    anna->MarkSalary(0);
    doc.SetCurrentEmployeePeriod(0, 0);
    const CRubrique* rate = doc.GetRubriqueTable()->FindById("XM5PFRAL");
    ASSERT_NE(rate, nullptr);
    const FieldId field = MakeFieldId(rate->GetNumero(), kValeur);
    struct Case {
        bool posted;
        const char* typed;
        int64_t value;
        const char* month;
        int period;
    };
    const Case cases[] = {{false, "80", 80, "(janvier)", 0}, {true, "60", 60, "(février)", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        anna->SetValue(Fract64(c.posted ? 1 : 0), SpecialFieldId(kSpecialSalaryLock), 0, 0);
        // January's salary, made again with the first rate, has its amount:
        // the clerk is asked whether to edit the data.
        // Its being blocked is said as the data open.
        if (c.posted)
            norvale::testing::TestUi()
                .ExpectDialog(CEmplDataChoiceState::kTemplate, platform::kOk)
                .ExpectMessageText("bloqu");
        std::string label;
        norvale::testing::TestUi().ExpectDialog(
            CDataSheet::kTemplate, platform::kOk, [&](platform::DialogState& s) {
                auto& sheet = dynamic_cast<CDataSheet&>(s);
                for (size_t t = 0; t < sheet.GetShownTabs().size() && label.empty(); ++t) {
                    sheet.SelectTab(int(t));
                    for (size_t r = 0; r < sheet.GetRows().size(); ++r) {
                        const std::string shown = platform::Cp1252ToUtf8(sheet.LabelText(int(r)));
                        if (shown.starts_with("Taux d'occupation (")) {
                            label = shown;
                            EXPECT_TRUE(sheet.CommitText(int(r), 6, c.typed));
                        }
                    }
                }
            });
        CDataFormCommands commands(doc, nullptr, false);
        commands.OnEmployeeData(false);
        // The label names the month the edit starts in.
        const std::string month = " (dès " + platform::Cp1252ToUtf8(doc.GetPeriodName(c.period)) + ") ";
        EXPECT_EQ(label, "Taux d'occupation" + month);
        Fract64 value;
        anna->GetValue(value, field, c.period, CDataBlock::kCarryForward);
        EXPECT_EQ(value, Fract64(c.value));
        if (c.posted) {
            anna->GetValue(value, field, 0, CDataBlock::kCarryForward);
            EXPECT_EQ(value, Fract64(80)) << "the posted month keeps its data";
        }
    }
}

// The company's forms show the second value the model keeps: what is
// declared to the AVS fund beside each identity text, the employer's share
// beside each rate; both are typed where they are shown.
TEST_F(ModelFormsTest, CompanyFormsShowTheEmployersValues)
{
    struct Case {
        CDataFormCommands::Command form;
        const char* label;
        int position;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {CDataFormCommands::kIdentity, "N° d'affilié AVS", 7, "123.456", "123.456"},
        {CDataFormCommands::kCoefficients, "Taux AVS/AI/APG", 9, "5.3", "5.3 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FieldId field = 0;
        int period = -1;
        std::string header;
        norvale::testing::TestUi().ExpectDialog(
            CDataSheet::kTemplate, platform::kOk, [&](platform::DialogState& s) {
                auto& sheet = dynamic_cast<CDataSheet&>(s);
                header = platform::Cp1252ToUtf8(sheet.HeaderText(9));
                for (size_t r = 0; r < sheet.GetRows().size(); ++r) {
                    if (platform::Cp1252ToUtf8(sheet.LabelText(int(r))) != c.label)
                        continue;
                    ASSERT_TRUE(sheet.IsEditable(int(r), c.position));
                    field = sheet.FieldAt(int(r), c.position);
                    period = sheet.GetRows()[r].period;
                    EXPECT_TRUE(sheet.CommitText(int(r), c.position, c.typed));
                }
            });
        CDataFormCommands commands(doc, nullptr, false);
        commands.OnCompanyForm(c.form);
        EXPECT_EQ(header, "E. Valeur");
        ASSERT_EQ(SubFieldOf(field), kEValeur);
        std::string stored;
        doc.GetCompany()->GetEditText(stored, field, period, 0, false);
        EXPECT_EQ(stored, c.stored);
    }
}

// A data tab lists dates, rates and texts: no page totals; a salary tab adds
// its amounts.
TEST_F(ModelFormsTest, OnlySalaryTabsShowPageTotals)
{
    for (int list = 0; list < CDuzazoreDoc::kTabLists; ++list) {
        for (const CEmplTab* tab = doc.GetTabList(CDuzazoreDoc::TabList(list)); tab; tab = tab->GetNext()) {
            SCOPED_TRACE(tab->GetId());
            EXPECT_EQ((tab->GetOptions() & CEmplTab::kOptionTotals) != 0,
                      list == CDuzazoreDoc::kTabsMonthSalary);
        }
    }
}

// A hotel's chef works a first season 01.01-15.04.2027 (his data) and a
// second one 15.06-30.09.2027, whose dates the clerk types for June in the
// month view of each date: the entry first (15.06 then stands after the
// exit 15.04 until the exit is typed) or the exit first. OK takes both once
// they agree; they hold for July to December while January to May keep the
// first season's. Only the entry typed, OK refuses with the month named.
TEST_F(ModelFormsTest, SecondSeasonsDatesHoldFromTheirMonthInEitherOrder)
{
    constexpr int kJune = 5;
    const FieldId entry = SpecialFieldId(kSpecialEntryDate);
    const FieldId exit = SpecialFieldId(kSpecialExitDate);
    CValueSet* chef = doc.GetEmployee(0);
    auto day = [](int month, int dayOfMonth) {
        int32_t n = 0;
        DateToDayNumber(2027, month, dayOfMonth, n);
        return Fract64(n);
    };
    chef->SetValue(Fract64(0), SpecialFieldId(kSpecialSex), -1, 0);
    chef->SetValue(day(3, 1) - Fract64(37 * 365), SpecialFieldId(kSpecialBirthDate), -1, 0);
    // The first season's dates in his data, none for June.
    auto startFirstSeason = [&] {
        for (const FieldId field : {entry, exit})
            chef->SetValue(Fract64::NaN(), field, kJune, 0);
        chef->SetValue(day(1, 1), entry, -1, 0);
        chef->SetValue(day(4, 15), exit, -1, 0);
    };
    // Types a date for June in the date's month view, then leaves the view.
    auto typeForJune = [&](CDataSheet& sheet, const char* label, const char* date) {
        const int row = RowOf(sheet, label);
        ASSERT_GE(row, 0) << label;
        sheet.OpenPeriodView(row);
        ASSERT_TRUE(sheet.InPeriodView());
        int position = 6;
        while (position < CDataSheet::kPositions && !sheet.IsEditable(kJune + 1, position))
            ++position;
        EXPECT_TRUE(sheet.CommitText(kJune + 1, position, date)) << label;
        EXPECT_FALSE(sheet.OnOK());
    };
    for (const bool entryFirst : {true, false}) {
        SCOPED_TRACE(entryFirst ? "entry first" : "exit first");
        startFirstSeason();
        EmployeeData(0, false, platform::kOk, [&](CDataSheet& sheet) {
            if (entryFirst) {
                typeForJune(sheet, "Date d'entrée", "15.06");
                typeForJune(sheet, "Date de sortie", "30.09");
            } else {
                typeForJune(sheet, "Date de sortie", "30.09");
                typeForJune(sheet, "Date d'entrée", "15.06");
            }
            EXPECT_TRUE(sheet.OnOK());
        });
        chef = doc.GetEmployee(0);
        for (int period = -1; period < 12; ++period) {
            SCOPED_TRACE(period);
            Fract64 in;
            Fract64 out;
            chef->GetValue(in, entry, period, CDataBlock::kCarryForward);
            chef->GetValue(out, exit, period, CDataBlock::kCarryForward);
            EXPECT_EQ(in, period < kJune ? day(1, 1) : day(6, 15));
            EXPECT_EQ(out, period < kJune ? day(4, 15) : day(9, 30));
            EXPECT_EQ(doc.IsEmployedInPeriod(chef, period), period >= 0 && period != 4 && period < 9 ? 1 : 0);
        }
    }
    startFirstSeason();
    EmployeeData(0, false, platform::kCancel, [&](CDataSheet& sheet) {
        typeForJune(sheet, "Date d'entrée", "15.06");
        norvale::testing::TestUi().ExpectMessage(47200);
        EXPECT_FALSE(sheet.OnOK());
        EXPECT_TRUE(sheet.OnCancel());
    });
}

// The month view beside a field ("...") shows for each month the value
// that month's salary uses. Anna's agreed salary of 8'500 is raised to 9'000
// in each way a clerk does it once November is paid; December is then made
// and the views are opened from her data, from the data of December's salary
// ("Consulter") and from December's salary. A raise typed while November is
// still the month being paid goes to November, whose salary the clerk makes
// again: December's salary carries it on.
TEST_F(ModelFormsTest, TheMonthViewShowsWhatEachMonthsSalaryUses)
{
    constexpr int kNovember = 10;
    constexpr int kDecember = 11;
    const char* const kAgreed = "Salaire mensuel convenu";
    const FieldId agreed = MakeFieldId(doc.GetRubriqueTable()->FindById("SALMENSD")->GetNumero(), kValeur);
    const FieldId monthly = MakeFieldId(doc.GetRubriqueTable()->FindById("X2TOKC4Y")->GetNumero(), kValeur);
    auto typeRaise = [&](int current, bool inView) {
        EmployeeData(current, false, platform::kOk, [&](CDataSheet& sheet) {
            int row = RowOf(sheet, kAgreed);
            ASSERT_GE(row, 0);
            if (inView) {
                sheet.OpenPeriodView(row);
                row = kDecember + 1;
            }
            EXPECT_TRUE(sheet.CommitText(row, 6, "9000"));
            if (inView) {
                EXPECT_FALSE(sheet.OnOK());  // leaves the view, keeping the value
            }
        });
    };
    struct Case {
        const char* way;
        std::function<void()> raise;
        bool decemberByItsForm;  // else "Fait tous les salaires du mois"
        int firstRaised;
    };
    const Case cases[] = {
        {"December's employee data", [&] { typeRaise(kDecember, false); }, false, kDecember},
        {"December's row of the view from November's data", [&] { typeRaise(kNovember, true); }, true,
         kDecember},
        {"December's row of the view from December's data", [&] { typeRaise(kDecember, true); }, false,
         kDecember},
        {"November's data while November is being paid, its salary made again",
         [&] {
             typeRaise(kNovember, false);
             MonthSalary(kNovember, platform::kOk, [](CDataSheet&) {});
         },
         true, kNovember},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        doc.RemoveEmployeeAt(0);
        CValueSet* anna = docbuild::AddEmployee(doc, 1, "Muster", "Anna");
        anna->SetValue(Fract64(8500), agreed, -1, 0);
        for (int period = 0; period <= kNovember; ++period)
            AllSalaries(period);
        c.raise();
        std::vector<std::string> expected;
        for (int month = 0; month < 12; ++month)
            expected.push_back(month < c.firstRaised ? "8'500.00" : "9'000.00");
        // Before December is made the view shows what its salary will use.
        std::vector<std::string> shown;
        EmployeeData(kDecember, false, platform::kCancel,
                     [&](CDataSheet& sheet) { shown = MonthView(sheet, kAgreed); });
        EXPECT_EQ(shown.back(), "9'000.00") << "before December is made";
        if (c.decemberByItsForm)
            MonthSalary(kDecember, platform::kOk, [](CDataSheet&) {});
        else
            AllSalaries(kDecember);
        for (int month = 0; month < 12; ++month) {
            Fract64 used;
            anna->GetValue(used, monthly, month, 0);
            EXPECT_EQ(used, Fract64(month < c.firstRaised ? 8500 : 9000)) << "salary of month " << month;
        }
        struct View {
            const char* from;
            std::function<void(const std::function<void(CDataSheet&)>&)> open;
            const char* label;
        };
        const View views[] = {
            {"her data",
             [&](const auto& script) { EmployeeData(kDecember, false, platform::kCancel, script); }, kAgreed},
            {"December's data",
             [&](const auto& script) { EmployeeData(kDecember, true, platform::kCancel, script); }, kAgreed},
            {"December's salary",
             [&](const auto& script) { MonthSalary(kDecember, platform::kCancel, script); },
             "Salaire mensuel"},
        };
        for (const View& view : views) {
            view.open([&](CDataSheet& sheet) { shown = MonthView(sheet, view.label); });
            EXPECT_EQ(shown, expected) << "month view from " << view.from;
        }
    }
}

// An employee who died on 12 June, her exit on 30 June, her salary of 5,000
// a month, 50 years old (7.5 % each side): January to June are made by "Fait
// tous les salaires du mois", each with 60,000 - 26,460 = 33,540
// coordinated a year, 2,795.00 a month, 209.625 -> 209.65 of LPP. July's
// salary after her death, made after the question of a month outside the
// employment, proposes no monthly salary; the clerk types 5,000 as a
// gratification (no LPP base): no LPP, AVS 5.3 % = 265.00, AC 1.1 % = 55.00,
// 4,680.00 paid. The year's LPP, in box 10.1 of the certificate, the salary
// list and the pension fund's total of the charges: 6 x 209.65 = 1,257.90
// each side (1,467.55 with July's 209.65).
TEST_F(ModelFormsTest, SalaryMadeAfterTheExitHasNoMonthlySalaryNorLpp)
{
    constexpr int kJuly = 6;
    CValueSet* anna = doc.GetEmployee(0);
    const CRubriqueTable& table = *doc.GetRubriqueTable();
    const auto field = [&](const char* ident, int k = kValeur) {
        return MakeFieldId(table.FindById(ident)->GetNumero(), k);
    };
    const auto read = [&](const char* ident, int period, int k = kValeur) {
        Fract64 v;
        anna->GetValue(v, field(ident, k), period, 0);
        return v;
    };
    const auto date = [](int year, int month, int day) {
        int32_t n = 0;
        DateToDayNumber(year, month, day, n);
        return Fract64(n);
    };
    anna->SetText(doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0)->GetIdent(), field("CAISSLPP"), -1, 0);
    anna->SetValue(date(1977, 3, 1), field("NAISSANC"), -1, 0);
    anna->SetValue(date(2027, 6, 30), field("AA4WHNKD"), -1, 0);
    anna->SetValue(Fract64(5000), field("SALMENSD"), -1, 0);
    for (int period = 0; period < kJuly; ++period)
        AllSalaries(period);
    norvale::testing::TestUi().ExpectMessage(40199, platform::kYes);
    MonthSalary(kJuly, platform::kOk, [](CDataSheet& sheet) {
        const int monthly = RowOf(sheet, "Salaire mensuel");
        ASSERT_GE(monthly, 0);
        EXPECT_EQ(sheet.CellText(monthly, 6), "0.00");
        const int gratification = RowOf(sheet, "Gratification");
        ASSERT_GE(gratification, 0);
        EXPECT_TRUE(sheet.CommitText(gratification, 6, "5000"));
    });
    ASSERT_TRUE(anna->HasSalary(kJuly));
    EXPECT_EQ(read("QQ2AXE6I", kJuly), Fract64(5000));
    EXPECT_EQ(read("DEDLPPEM", kJuly), Fract64(0));
    EXPECT_EQ(read("DEDLPPEM", kJuly, kEValeur), Fract64(0));
    EXPECT_EQ(read("XHBO4TKI", kJuly), Fract64(468000, 2));
    Fract64 employee(0);
    Fract64 employer(0);
    Fract64 fund(0);
    for (int period = 0; period <= kJuly; ++period) {
        employee = employee + read("DEDLPPEM", period) + read("REGULLPP", period);
        employer = employer + read("DEDLPPEM", period, kEValeur) + read("REGULLPP", period, kEValeur);
        fund = fund + read("CHARGLPP", period);
    }
    EXPECT_EQ(read("DEDLPPEM", 0), Fract64(20965, 2));
    EXPECT_EQ(employee, Fract64(125790, 2));
    EXPECT_EQ(employer, Fract64(125790, 2));
    EXPECT_EQ(fund, Fract64(251580, 2));
}

// A cook entered on 16 June at 4,100.00, taxed at source in Geneva (A0N,
// annual model: the month's taxed pay at the rate of the year's pay so far
// brought to 360 days), June and July made with no meals (July 4,100.00
// at the rate of (2,050.00 + 4,100.00) x 360 / 45 = 49,200.00, 4.1 %:
// 168.10). The clerk then
// types 30 days of « Pension seule » (21.50 a day, 645.00 a month) in
// June's salary; with OK:
// - June 15 x 21.50 = 322.50;
// - July, which held only what June carried, takes the 30 days: 645.00
//   (none before), taxed on 4,745.00 at the rate of (2,050.00 + 322.50 +
//   4,100.00 + 645.00) x 360 / 45 = 56,940.00, 4.7 %: 223.015 -> 223.00
//   (before: 4,100.00 at 4.3 %, 176.30);
// - August, made afterwards, 645.00 and 223.00 (56,940.00 on 75 days).
// Where the clerk had typed 20 days in July's own salary (20 x 21.50 =
// 430.00) and unblocked June, July keeps them and the OK names it; August,
// made with the 20 July carried, keeps 430.00 too.
TEST_F(ModelFormsTest, DaysTypedInAMonthReachTheLaterSalariesThatOnlyCarriedThem)
{
    constexpr int kJune = 5, kJuly = 6, kAugust = 7;
    const auto chf = [](int64_t centimes) { return Fract64(centimes, 2); };
    ImportTariffFile(doc, FederalTariffFile("GE", 2027));
    const CRubriqueTable& table = *doc.GetRubriqueTable();
    const auto field = [&](const char* ident, int k = kValeur) {
        return MakeFieldId(table.FindById(ident)->GetNumero(), k);
    };
    for (const bool julyTyped : {false, true}) {
        SCOPED_TRACE(julyTyped ? "20 days typed in July" : "nothing typed in July");
        CValueSet* cook = HireTheGenevaCook();
        const auto read = [&](const char* ident, int period, int k = kValeur) {
            Fract64 v;
            cook->GetValue(v, field(ident, k), period, 0);
            return v;
        };
        AllSalaries(kJune);
        AllSalaries(kJuly);
        ASSERT_EQ(read("IBOLVYNF", kJuly), chf(16810));
        if (julyTyped) {
            // July's OK blocks June, which the clerk then unblocks.
            TypeBoardDays(kJuly, "20");
            AllSalaries(kAugust);
            EXPECT_EQ(doc.UnlockMonth(kJune, false), 1);
        }
        TypeBoardDays(kJune, "30", [&] {
            if (julyTyped)
                norvale::testing::TestUi().ExpectMessageText("Pension seule");
        });
        if (!julyTyped)
            AllSalaries(kAugust);

        EXPECT_EQ(read("PENSSEUL", kJune), chf(32250));
        const Fract64 later = julyTyped ? chf(43000) : chf(64500);
        for (const int month : {kJuly, kAugust}) {
            EXPECT_EQ(read("PENSSEUL", month), later) << "month " << month + 1;
            EXPECT_EQ(read("DEDPENSL", month), later) << "month " << month + 1;
        }
        if (!julyTyped) {
            for (const int month : {kJuly, kAugust}) {
                EXPECT_EQ(read("IBOLVYNF", month, kDeterminant), chf(474500)) << "month " << month + 1;
                EXPECT_EQ(read("IBOLVYNF", month), chf(22300)) << "month " << month + 1;
            }
        }
    }
    // The OK named July alone (the fixture's months have no titles).
    int named = 0;
    for (const platform::MessageBoxRequest& box : norvale::testing::TestUi().Boxes()) {
        for (size_t at = box.text.find("Pension seule"); at != std::string::npos;
             at = box.text.find("Pension seule", at + 1))
            ++named;
        if (named > 0) {
            EXPECT_NE(box.text.find("MUSTER Anna"), std::string::npos) << box.text;
        }
    }
    EXPECT_EQ(named, 1);
}

// The cook above, June, July and August made by « Fait tous les salaires
// du mois », July then left as made (blocked, or paid by the bank); the
// clerk types 30 days of « Pension seule » in June's salary. July keeps its
// figures (4,100.00 gross, 168.10 of tax) and the OK names it; August, which
// held only what June carried through July, takes the 30 days past it and
// is made again with the board of a whole month, 30 x 21.50 = 645.00 (the
// AVS figure for the three meals): gross, AVS base and salary subject to
// the tax at source 4,100.00 + 645.00 = 4,745.00, AVS 4,745.00 x 5.3 % =
// 251.485 -> 251.50 (217.30 on 4,100.00 before), box 2.1 of the
// certificate 645.00 (nothing before). Where the clerk had typed 20 days in
// August's own salary (430.00), August keeps them (AVS 4,530.00 x 5.3 % =
// 240.09 -> 240.10) and the OK names it.
TEST_F(ModelFormsTest, DaysTypedInAMonthReachTheSalariesPastAMonthLeftAsMade)
{
    constexpr int kJune = 5, kJuly = 6, kAugust = 7;
    const auto chf = [](int64_t centimes) { return Fract64(centimes, 2); };
    ImportTariffFile(doc, FederalTariffFile("GE", 2027));
    // The months titled, for the messages to name them apart.
    for (const int month : {kJune, kJuly, kAugust})
        doc.GetPeriods().GetRecord(month).title.SetText("M" + std::to_string(month + 1));
    const CRubriqueTable& table = *doc.GetRubriqueTable();
    const auto field = [&](const char* ident, int k = kValeur) {
        return MakeFieldId(table.FindById(ident)->GetNumero(), k);
    };
    struct Case {
        const char* what;
        int julyMark;            // the special field July is left as made by
        const char* augustDays;  // typed in August's own salary, or none
        int64_t augustBoard;     // centimes
        int64_t augustAvs;
    };
    const Case cases[] = {
        {"July blocked", kSpecialSalaryLock, nullptr, 64500, 25150},
        {"July paid", kSpecialPaid, nullptr, 64500, 25150},
        {"August typed its own", kSpecialSalaryLock, "20", 43000, 24010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CValueSet* cook = HireTheGenevaCook();
        const auto read = [&](const char* ident, int period, int k = kValeur) {
            Fract64 v;
            cook->GetValue(v, field(ident, k), period, 0);
            return v;
        };
        const auto boxTwoOne = [&](int period) {
            std::string tokens;
            int errorPos = -1;
            EXPECT_EQ(CompileCalc(nullptr, &table, "CUMUL(\"2.1\")", tokens, errorPos), 1);
            Fract64 number;
            std::string text;
            EvaluateCalcToText(tokens, cook, number, text, period, nullptr, 0, false);
            return number;
        };
        for (const int month : {kJune, kJuly, kAugust})
            AllSalaries(month);
        if (c.augustDays != nullptr)
            TypeBoardDays(kAugust, c.augustDays);
        cook->SetValue(Fract64(1), SpecialFieldId(c.julyMark), kJuly, 0);
        const Fract64 julyTax = read("IBOLVYNF", kJuly);
        ASSERT_EQ(julyTax, chf(16810));

        const size_t boxesBefore = norvale::testing::TestUi().Boxes().size();
        TypeBoardDays(kJune, "30", [&] {
            norvale::testing::TestUi().ExpectMessage(47310);
            if (c.augustDays != nullptr)
                norvale::testing::TestUi().ExpectMessage(47330);
        });

        EXPECT_EQ(read("PENSSEUL", kJune), chf(32250));
        EXPECT_TRUE(read("PENSSEUL", kJuly).IsNaN());
        EXPECT_EQ(read("QQ2AXE6I", kJuly), chf(410000));
        EXPECT_EQ(read("IBOLVYNF", kJuly), julyTax);
        EXPECT_EQ(read("PENSSEUL", kAugust), chf(c.augustBoard));
        EXPECT_EQ(read("DEDPENSL", kAugust), chf(c.augustBoard));
        for (const char* base : {"QQ2AXE6I", "SAKDKSIW", "D16EP6ZC"})
            EXPECT_EQ(read(base, kAugust), chf(410000 + c.augustBoard)) << base;
        EXPECT_EQ(read("DEDAVSAI", kAugust), chf(c.augustAvs));
        EXPECT_EQ(boxTwoOne(kAugust), chf(c.augustBoard));

        // 47310 names July alone; 47330 names August's own days.
        const std::vector<platform::MessageBoxRequest> boxes = norvale::testing::TestUi().Boxes();
        ASSERT_EQ(boxes.size(), boxesBefore + (c.augustDays != nullptr ? 2 : 1));
        const std::string& left = boxes[boxesBefore].text;
        EXPECT_NE(left.find(doc.SalaryLines({{cook, kJuly}})), std::string::npos) << left;
        EXPECT_EQ(left.find(doc.SalaryLines({{cook, kAugust}})), std::string::npos) << left;
        if (c.augustDays != nullptr) {
            const std::string& kept = boxes[boxesBefore + 1].text;
            EXPECT_NE(kept.find("Pension seule (" + doc.GetPeriodName(kAugust) + ")"), std::string::npos)
                << kept;
        }
    }
}

// The month view of every row of the company's identity and of the
// employee's data: each month (and the whole year) is named once, and a
// second row of a month says what it holds.
TEST_F(ModelFormsTest, TheMonthViewNamesEachRowOnce)
{
    // The months named as a new file names them.
    for (int period = 0; period < doc.GetPeriodCount(); ++period)
        doc.GetPeriods().GetRecord(period).title.SetText(
            LangString(CPeriodTable::kMonthTitleFirst + unsigned(period)), 0, 0);
    const std::function<void(CDataFormCommands&)> forms[] = {
        [](CDataFormCommands& c) { c.OnCompanyForm(CDataFormCommands::kIdentity); },
        [](CDataFormCommands& c) { c.OnEmployeeData(false); },
    };
    int views = 0;
    for (const auto& form : forms) {
        norvale::testing::TestUi().ExpectDialog(
            CDataSheet::kTemplate, platform::kCancel, [&](platform::DialogState& s) {
                auto& sheet = dynamic_cast<CDataSheet&>(s);
                for (size_t t = 0; t < sheet.GetShownTabs().size(); ++t) {
                    sheet.SelectTab(int(t));
                    for (int r = 0; r < int(sheet.GetRows().size()); ++r) {
                        if (!sheet.HasPeriodLink(r))
                            continue;
                        const std::string item = platform::Cp1252ToUtf8(sheet.LabelText(r));
                        sheet.OpenPeriodView(r);
                        ++views;
                        std::vector<std::string> labels;
                        for (int row = 0; row < int(sheet.GetRows().size()); ++row)
                            if (sheet.GetRows()[size_t(row)].Has(1))
                                labels.push_back(platform::Cp1252ToUtf8(sheet.LabelText(row)));
                        // One label a row, each a period, in order: the rows of
                        // the one value the view was opened on ("Identification
                        // DTA de l'expéditeur" no longer between the months).
                        std::vector<std::string> periods;
                        for (int period = -1; period < doc.GetPeriodCount(); ++period)
                            periods.push_back(platform::Cp1252ToUtf8(
                                period == -1 ? LangString(53) : doc.GetPeriodName(period)));
                        EXPECT_EQ(labels, periods) << item;
                        sheet.OnCancel();
                        sheet.SelectTab(int(t));
                    }
                }
            });
        CDataFormCommands commands(doc, nullptr, false);
        form(commands);
    }
    EXPECT_GT(views, 10);
}

}  // namespace

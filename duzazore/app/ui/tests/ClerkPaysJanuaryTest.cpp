// A clerk pays January's salaries from a file of the model: the company's
// bank data filled, three employees paid in January (two to bank accounts,
// one to a postal account). The payment command runs through its windows:
// dialog 173, the order list 221 writing a DTA and then an OPAE file, the
// paid markers, and dialog 173 again with every payment made.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "duzazore/app/ui/tests/JanuaryPayroll.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/exchange/CDTAListState.h"
#include "duzazore/exchange/CPaiementState.h"
#include "duzazore/exchange/PaymentCollection.h"
#include "duzazore/exchange/PaymentCommand.h"
#include "duzazore/exchange/PaymentRecords.h"
#include "duzazore/exchange/ui/CDTAListDlg.h"
#include "duzazore/exchange/ui/CPaiementDlg.h"
#include "kestrom/KestromClock.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

constexpr int kStrFileDone = 42155;

void Grab(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("SALAIRES_GRAB"))
        window.grab().save(QString("%1/%2.png").arg(folder).arg(name));
}

template <class T> T* Control(QWidget& dialog, int id)
{
    return dialog.findChild<T*>(QString::number(id));
}

class ClerkPaysJanuaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LangInitModules();
        KestromClock::Set([] { return LocalTime{2026, 1, 23, 10, 0, 0}; });
        const std::string copy = norvale::testing::TestRoot() + "/MODELE6.SAL6";
        std::filesystem::copy_file(platform::ProgramFolder() + "/MODELE6.SAL6", copy,
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(m_doc.LoadFile(copy));
        m_doc.SetYear(2026);
        m_doc.GetPeriods().ShiftPeriodsToYear(2026);
    }
    void TearDown() override { KestromClock::Set({}); }

    CDuzazoreDoc m_doc;
};

TEST_F(ClerkPaysJanuaryTest, TwoFilesThenEveryPaymentIsMade)
{
    januarypay::FillJanuary(m_doc, true);
    ASSERT_TRUE(PaymentCommandEnabled(m_doc));
    const std::string folder = norvale::testing::TestRoot() + "/";
    platform::ScriptedUi& ui = norvale::testing::TestUi();
    ui.ExpectDialog(CPaiementState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        CPaiementDlg dialog(dynamic_cast<CPaiementState&>(s));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Grab(dialog, "clerk-173");
        EXPECT_EQ(Control<QLineEdit>(dialog, CPaiementState::kDate)->text(), "24.01.2026");
        auto* accounts = Control<QComboBox>(dialog, CPaiementState::kAccounts);
        EXPECT_TRUE(accounts->currentText().startsWith("CH93"));
        EXPECT_TRUE(accounts->currentText().endsWith("(2 \u00E0 payer, 1 \u00E9ventuel)"))
            << accounts->currentText().toStdString();
        QTest::mouseClick(Control<QPushButton>(dialog, platform::kOk), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    ui.ExpectDialog(CDTAListState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        CDTAListDlg dialog(dynamic_cast<CDTAListState&>(s));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Grab(dialog, "clerk-221");
        EXPECT_EQ(Control<QTableWidget>(dialog, CDTAListState::kList)->rowCount(), 3);
        QTest::mouseClick(Control<QPushButton>(dialog, CDTAListState::kDta), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "the OPAE order is left";
        QTest::mouseClick(Control<QPushButton>(dialog, CDTAListState::kOpae), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    ui.ExpectFileChoice(folder + "janvier.dta").ExpectMessage(kStrFileDone);
    ui.ExpectFileChoice(folder + "janvier.opae").ExpectMessage(kStrFileDone);
    ui.ExpectDialog(CPaiementState::kTemplate, platform::kCancel, [&](platform::DialogState& s) {
        CPaiementDlg dialog(dynamic_cast<CPaiementState&>(s));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Grab(dialog, "clerk-173-paid");
        EXPECT_TRUE(Control<QComboBox>(dialog, CPaiementState::kAccounts)
                        ->currentText()
                        .contains("3 d\u00E9j\u00E0 pay\u00E9s"));
        auto* ok = Control<QPushButton>(dialog, platform::kOk);
        EXPECT_FALSE(ok->isEnabled());
        Control<QCheckBox>(dialog, CPaiementState::kRedo)->setChecked(true);
        EXPECT_TRUE(ok->isEnabled());
        QTest::mouseClick(Control<QPushButton>(dialog, platform::kCancel), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    OnFichierDTA(m_doc);
    EXPECT_EQ(ui.Pending(), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder + "janvier.dta"));
    EXPECT_TRUE(std::filesystem::exists(folder + "janvier.opae"));
    // The definition's marker 0: bit 0 of each employee's January markers.
    ASSERT_EQ(m_doc.GetEmployeeCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetPaidMarkers(m_doc, i, 0), 1u) << i;
    EXPECT_TRUE(m_doc.IsModified());
}

// The bank and postal files' records of the model's payment, each order's
// text in its employee's language.
std::string PaymentFiles(CDuzazoreDoc& doc)
{
    std::vector<std::string> entries;
    CDTADef& def = *doc.GetPaymentDefs();
    SummarizePayerAccounts(doc, entries, def, 0, -1);
    std::string files;
    for (const std::string& entry : entries) {
        CPayerData payer;
        CDTAList list;
        CollectPayments(doc, entry, payer, def, list, 0, -1, false);
        for (const PaymentKind kind : {PaymentKind::Dta, PaymentKind::Opae}) {
            std::string records;
            int count = 0;
            Fract64 total;
            if (WritePaymentRecords(payer, list, kind, records, "BEDAT", 0, count, total) == 0)
                files += records;
        }
    }
    // A postal file's running number goes up with each file written.
    for (size_t at = files.find("\n036"); at != std::string::npos; at = files.find("\n036", at + 1))
        files.replace(at + 34, 2, "##");
    return files;
}

// The order's text follows the employee's language, as the pay slip does;
// the records are otherwise the same, byte for byte.
TEST_F(ClerkPaysJanuaryTest, EachOrdersTextIsInItsEmployeesLanguage)
{
    januarypay::FillJanuary(m_doc, true);
    const std::string french = PaymentFiles(m_doc);
    ASSERT_NE(french.find("Salaire"), std::string::npos);
    const rub::FieldId language = rub::SpecialFieldId(rub::kSpecialEmployeeLanguage);
    for (int e = 1; e < 3; ++e)  // Zbinden paid to a bank, Muller to a postal account
        m_doc.GetEmployee(e)->SetValue(Fract64(1), language, -1, 0);
    m_doc.CalculatePeriodAll(0, 15, CValueSet::CalcMode::IgnoreLock);
    std::string german = PaymentFiles(m_doc);
    ASSERT_EQ(german.size(), french.size());
    EXPECT_NE(german.find("\r\n04Lohn   "), std::string::npos);  // the bank order's record 04
    size_t found = 0;
    for (size_t at = german.find("Lohn   "); at != std::string::npos; at = german.find("Lohn   ", at)) {
        german.replace(at, 7, "Salaire");
        ++found;
    }
    EXPECT_GE(found, 2u);  // the bank order and the postal order
    EXPECT_EQ(german, french);
}

// An employee with an IBAN alone is paid; one without any account is named
// in the dialog with what is missing.
TEST_F(ClerkPaysJanuaryTest, TheDialogNamesWhoCannotBePaid)
{
    januarypay::FillJanuary(m_doc, false);
    januarypay::Set(m_doc, *m_doc.GetEmployee(0), "Clearing ou BIC de la banque", "");
    januarypay::Employee(m_doc, 3, "Muller", "Grand-Rue 1", "2034", "Peseux");
    m_doc.CalculatePeriodAll(0, 15, CValueSet::CalcMode::IgnoreLock);
    platform::ScriptedUi& ui = norvale::testing::TestUi();
    ui.ExpectDialog(CPaiementState::kTemplate, platform::kCancel, [&](platform::DialogState& s) {
        CPaiementDlg dialog(dynamic_cast<CPaiementState&>(s));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Grab(dialog, "clerk-173-missing");
        EXPECT_TRUE(
            Control<QComboBox>(dialog, CPaiementState::kAccounts)->currentText().endsWith("(2 \u00E0 payer)"))
            << Control<QComboBox>(dialog, CPaiementState::kAccounts)->currentText().toStdString();
        auto* missing = Control<QListWidget>(dialog, CPaiementState::kMissing);
        ASSERT_NE(missing, nullptr);
        EXPECT_TRUE(missing->isVisible());
        ASSERT_EQ(missing->count(), 1);
        EXPECT_EQ(missing->item(0)->text().toStdString(),
                  "MULLER Anne : il manque l'IBAN ou le compte postal.");
    });
    OnFichierDTA(m_doc);
    EXPECT_EQ(ui.Pending(), 0u);
}

// February, of which no salary is made, has nothing to pay: the dialog says
// so for that month, in French and in German, and cannot go on.
TEST_F(ClerkPaysJanuaryTest, TheDialogNamesTheMonthWithoutPayment)
{
    januarypay::FillJanuary(m_doc, true);
    m_doc.SetCurrentEmployeePeriod(0, 1);
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    platform::ScriptedUi& ui = norvale::testing::TestUi();
    const struct {
        int language;  // the slot of its string table
        const char* payer;
    } shown[] = {{0, "Aucun paiement trouv\u00E9 pour F\u00E9vrier."},
                 {1, "Keine Zahlung f\u00FCr Februar gefunden."}};
    for (const auto& in : shown) {
        ASSERT_TRUE(LangPush(in.language, true));
        ui.ExpectDialog(CPaiementState::kTemplate, platform::kCancel, [&](platform::DialogState& s) {
            CPaiementDlg dialog(dynamic_cast<CPaiementState&>(s));
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            Grab(dialog, in.language == 0 ? "clerk-173-february" : "clerk-173-februar");
            auto* periods = Control<QComboBox>(dialog, CPaiementState::kPeriods);
            EXPECT_EQ(periods->currentIndex(), 1);
            EXPECT_EQ(Control<QLabel>(dialog, CPaiementState::kPayer)->text(), QString::fromUtf8(in.payer));
            EXPECT_FALSE(Control<QPushButton>(dialog, platform::kOk)->isEnabled());
            // January has its payments.
            periods->setCurrentIndex(0);
            EXPECT_TRUE(Control<QPushButton>(dialog, platform::kOk)->isEnabled());
        });
        OnFichierDTA(m_doc);
        LangPop(in.language);
        EXPECT_EQ(ui.Pending(), 0u);
    }
}

}  // namespace

/*
 * Keeps the inputs of the payment-file tests next to the exact bytes the DTA and OPAE writers must
 * make of them. Orders and Payer feed the writers; ExpectedDta and ExpectedOpae spell out the
 * result from separate literals, so a changed name, amount or account has to be changed in both
 * places. F and Blanks build the fixed-width fields, and Lines closes the records. PaymentFileTest
 * fixes the clock at 24 January 2025 and the processing day at 27 January, which the expected
 * texts hold as 250124 and 250127.
 */
#pragma once
// The payer and the four orders of the payment-file tests: a Swiss IBAN with
// a clearing number, a German IBAN with a bank identifier code, a postal
// account reaching an IBAN, and a postal account alone.
#include <gtest/gtest.h>

#include <string>

#include "duzazore/core/DayNumber.h"
#include "duzazore/exchange/CDTAList.h"
#include "duzazore/exchange/CPayerData.h"
#include "kestrom/KestromClock.h"

namespace paytest {

// The text blank-filled to the width (the fields of the expected records).
inline std::string F(const std::string& text, size_t width)
{
    // The text must not be longer than the width: the subtraction is unsigned, so one character
    // too many asks for a gigantic string and throws. "2000 NEUCHATEL" in a field of 24 gets 10
    // blanks.
    return text + std::string(width - text.size(), ' ');
}

inline std::string Blanks(size_t width)
{
    return std::string(width, ' ');
}

inline int32_t Day(int year, int month, int day)
{
    int32_t number = 0;
    DateToDayNumber(year, month, day, number);
    return number;
}

inline CPayerData Payer()
{
    CPayerData payer;
    // The literal is broken after \xE9 because a hex escape takes in all hex digits that follow;
    // joined up, the d and a of "dat" would belong to it.
    payer.name = "B\xE9"
                 "dat & Fils SA";
    // Both lines appear in the TA 827 and OPAE records, but the TA 836 record expects the first
    // one only.
    payer.address = "Rue du Lac 12\r\nCase postale 40";
    payer.postalCode = "2000";
    payer.town = "Neuch\xE2tel";
    payer.bankAccount = "CH93 0076 2011 6238 5295 7";
    payer.clearing = "762";
    // The records want nine digits without hyphens, the middle part zero-filled to six: 10, 012345
    // and 2 give 100123452.
    payer.postalAccount = "10-12345-2";
    return payer;
}

inline CDTAObject Order(const char* name, const char* street, const char* code, const char* town,
                        int64_t centimes)
{
    // Account, clearing, bank and communication are left for the caller to fill, since the four
    // orders differ in just these.
    CDTAObject order;
    order.name = name;
    order.address = street;
    order.postalCode = code;
    order.town = town;
    // The amount is a whole number with two decimals: 523450 stands for 5234.50.
    order.amount = Fract64(centimes, 2);
    return order;
}

// The four orders, each marked for the kind (0 DTA, 1 OPAE).
inline CDTAList Orders(int kind)
{
    CDTAList list;
    CDTAObject o = Order("Anne M\xFCller", "Rue des Pins 3", "2800", "Del\xE9mont", 523450);
    o.account = "CH56 0483 5012 3456 7800 9";
    o.clearing = "4835";
    o.bankName = "Banque des Pins";
    o.bankTown = "2800 Del\xE9mont";
    o.communication = "Salaire janvier 2025";
    list.Add(o);
    o = Order("J\xFCrg Keller", "Hauptstrasse 5", "79539", "L\xF6rrach", 150000);
    o.account = "DE89 3704 0044 0532 0130 00";
    o.clearing = "BANKDEFFXXX";
    o.bankName = "Bank am Rhein";
    o.bankTown = "79539 L\xF6rrach";
    o.communication = "Lohn Januar 2025";
    list.Add(o);
    o = Order("Luc Perret", "Chemin Vert 8", "2000", "Neuch\xE2tel", 480000);
    o.account = "30-3456-5";
    // The order has two accounts: the DTA text expects the postal one in segment 03, beside the
    // bank, and this IBAN in segment 05, beside the payee.
    o.account2 = "CH44 3199 9123 0008 8901 2";
    o.clearing = "31999";
    o.bankName = "Banque du Lac";
    o.bankTown = "2000 Neuch\xE2tel";
    list.Add(o);
    o = Order("Marie Roth", "Grand-Rue 1", "1400", "Yverdon", 275000);
    o.account = "80-2-2";
    list.Add(o);
    // The conditional picks the member that is assigned, so an order is marked for one kind and
    // its other mark stays as constructed. The bound is the number of orders added above; a fifth
    // order would stay unmarked until it is raised.
    for (int i = 0; i < 4; ++i)
        (kind == 0 ? list.GetAt(i).dta : list.GetAt(i).opae) = 1;
    return list;
}

// The records of the four orders, field by field.
inline std::string Lines(const std::vector<std::string>& records)
{
    // The last record gets its line end too, so the text's length is a multiple of the record
    // length: 128 + 2 = 130 bytes for DTA, 700 + 2 = 702 for OPAE.
    std::string text;
    for (const std::string& record : records)
        text += record + "\r\n";
    return text;
}

inline const std::string kSender = "BEDAT";
inline const std::string kPayerIban = F("CH9300762011623852957", 24);
// Name and town are expected in capitals without accents, while the street lines keep their case.
// Four fields of 24 make 96 characters.
inline const std::string kPayer24 =
    F("BEDAT & FILS SA", 24) + F("Rue du Lac 12", 24) + F("Case postale 40", 24) + F("2000 NEUCHATEL", 24);

// Positions 1 to 69 of a TA 827 segment 01.
inline std::string Ta827Start(const std::string& clearing, const char* entry5, const char* entry11)
{
    // The widths add up to 2 + 6 + 12 + 5 + 6 + 7 + 5 = 43 before entry5, the offset at which the
    // record tests look for the entry number. The std::string around the date is needed because
    // two literals cannot be added.
    return "01" + std::string("250127") + F(clearing, 12) + "00000" + "250124" + F("762", 7) + kSender +
           entry5 + "82710" + kSender + entry11;
}

inline std::string ExpectedDta()
{
    // Each record must come to 128 characters before its line end; the first one has 69 + 24 + 9 +
    // 26. The orders take 4, 5, 4 and 3 records, and the total record makes 17. Entry numbers run
    // on from order to order, so the total record is entry 5, and its 14284,50 is 5234.50 + 1500 +
    // 4800 + 2750. In the 836 record the processing day follows the payer's IBAN, and the front
    // date field is zero.
    return Lines({
        // 1: Swiss IBAN with a clearing number, domestic.
        Ta827Start("4835", "00001", "00000000001") + kPayerIban + "      CHF" + F("5234,50", 26),
        "02" + kPayer24 + Blanks(30),
        "03/C/" + F("CH5604835012345678009", 27) + F("ANNE MULLER", 24) + F("Rue des Pins 3", 24) +
            Blanks(24) + F("2800 DELEMONT", 24),
        "04" + F("Salaire janvier 2025", 28) + Blanks(3 * 28) + Blanks(14),
        // 2: German IBAN with a bank identifier code.
        "01" + std::string("000000") + Blanks(12) + "00000" + "250124" + F("762", 7) + kSender + "00002" +
            "83610" + kSender + "00000000002" + kPayerIban + "250127" + "CHF" + F("1500,00", 26),
        "02" + Blanks(12) + F("BEDAT & FILS SA", 35) + F("Rue du Lac 12", 35) + F("2000 NEUCHATEL", 35) +
            Blanks(9),
        "03A" + F("BANKDEFFXXX", 35) + Blanks(35) + F("DE89370400440532013000", 34) + Blanks(21),
        "04" + F("JURG KELLER", 35) + F("Hauptstrasse 5", 35) + F("79539 LORRACH", 35) + Blanks(21),
        "05 " + F("Lohn Januar 2025", 35) + Blanks(70) + "2" + Blanks(19),
        // 3: the bank's postal account, then the IBAN reached through it.
        Ta827Start("31999", "00003", "00000000003") + kPayerIban + "      CHF" + F("4800,00", 26),
        "02" + kPayer24 + Blanks(30),
        "03/C/" + F("300034565", 27) + F("BANQUE DU LAC", 24) + Blanks(24) + Blanks(24) +
            F("2000 NEUCHATEL", 24),
        "05/C/" + F("CH4431999123000889012", 27) + F("LUC PERRET", 24) + F("Chemin Vert 8", 24) + Blanks(24) +
            F("2000 NEUCHATEL", 24),
        // 4: a postal account alone.
        Ta827Start("", "00004", "00000000004") + kPayerIban + "      CHF" + F("2750,00", 26),
        "02" + kPayer24 + Blanks(30),
        "03/C/" + F("800000022", 27) + F("MARIE ROTH", 24) + F("Grand-Rue 1", 24) + Blanks(24) +
            F("1400 YVERDON", 24),
        // TA 890.
        "01" + std::string("000000") + Blanks(12) + "00000" + "250124" + Blanks(7) + kSender + "00005" +
            "89000" + F("14284,50", 75),
    });
}

// A name and address of an OPAE record: three lines of 35, postal code and town.
inline std::string Address140(const char* name, const char* street, const char* line3, const char* code,
                              const char* town)
{
    // 3 x 35 + 10 + 25 = 140 characters; an empty line still takes its 35 blanks.
    return F(name, 35) + F(street, 35) + F(line3, 35) + F(code, 10) + F(town, 25);
}

inline const std::string kPayer140 =
    Address140("BEDAT & FILS SA", "Rue du Lac 12", "Case postale 40", "2000", "NEUCHATEL");

inline std::string Control(const char* type, const char* sequence)
{
    // The start shared by the records is 50 characters long. The "02" at offset 33 is the file's
    // running number, the one expected when no earlier number is stored, so these texts fit only a
    // first file.
    return "036" + std::string("250127") + "000001" + "100123452" + "100123452" + "02" + type + sequence +
           "0000000";
}

inline std::string ExpectedOpae()
{
    const std::string payee1 = Address140("ANNE MULLER", "Rue des Pins 3", "", "2800", "DELEMONT");
    const std::string payee2 = Address140("JURG KELLER", "Hauptstrasse 5", "", "79539", "LORRACH");
    const std::string payee3 = Address140("LUC PERRET", "Chemin Vert 8", "", "2000", "NEUCHATEL");
    const std::string payee4 = Address140("MARIE ROTH", "Grand-Rue 1", "", "1400", "YVERDON");
    // After the 50 characters of Control each record has 650 more. Amounts are centimes in 13
    // digits without a separator, so 5234.50 is 0000000523450. The sequence starts at 000000 with
    // the header and ends at 000005 with the closing record, which repeats the count of 4 orders
    // and their sum of 1428450 centimes.
    return Lines({
        Control("00", "000000") + Blanks(650),
        Control("27", "000001") + "CHF" + "0000000523450" + " CHF" + "CH" + F("  483500", 15) +
            F("CH5604835012345678009", 35) + Address140("BANQUE DES PINS", "", "", "2800", "DELEMONT") +
            payee1 + F("Salaire janvier 2025", 35) + Blanks(105) + Blanks(4) + kPayer140 + Blanks(14),
        Control("37", "000002") + "CHF" + "0000000150000" + " CHF" + "DE" + F("BANKDEFFXXX", 15) +
            F("DE89370400440532013000", 35) + Address140("BANK AM RHEIN", "", "", "79539", "LORRACH") +
            payee2 + F("Lohn Januar 2025", 35) + Blanks(105) + Blanks(4) + kPayer140 + Blanks(14),
        Control("22", "000003") + "CHF" + "0000000480000" + " CHF" + "CH" + F("300034565", 15) +
            F("CH4431999123000889012", 35) + Address140("BANQUE DU LAC", "", "", "2000", "NEUCHATEL") +
            payee3 + Blanks(140) + Blanks(4) + kPayer140 + Blanks(14),
        Control("22", "000004") + "CHF" + "0000000275000" + " CHF" + "CH" + F("800000022", 15) + Blanks(35) +
            payee4 + Blanks(140) + Blanks(140) + Blanks(4) + kPayer140 + Blanks(14),
        Control("97", "000005") + "CHF" + "000004" + "0000001428450" + std::string(308, '0') + Blanks(320),
    });
}

// Today is 24.1.2025 for the creation dates.
class PaymentFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is shared by the whole program, so the fixed day has to be taken back in
        // TearDown or it would reach the tests that follow.
        KestromClock::Set([] { return LocalTime{2025, 1, 24, 10, 0, 0}; });
    }
    void TearDown() override { KestromClock::Set({}); }

    // Three days after the fixed today, so that a record with the two dates exchanged does not
    // match.
    const int32_t processing = Day(2025, 1, 27);
};

}  // namespace paytest

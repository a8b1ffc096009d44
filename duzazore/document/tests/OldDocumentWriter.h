#pragma once
// Older payroll files (".sal") as the tests and the fuzz seeds build them:
// the archive from its parts, and the record databases of the companion
// folder written by the database engine on the layout the conversion reads.
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "duzazore/core/DayNumber.h"
#include "duzazore/core/tests/OldArchiveBytes.h"
#include "gralm32/CDatabase.h"
#include "gralm32/CRecord.h"
#include "gralm32/GralmTypes.h"

namespace oldtest {

// The parts of an older archive; every count is written as given, so that
// a test can write one its table cannot hold.
struct OldDocument {
    uint16_t magic = 0xDADD;
    uint16_t major = 6;
    uint16_t minor = 0;
    std::array<uint16_t, 3> writer{7, 1, 50};
    uint16_t year = 2025;
    int16_t employeeCount = 2;
    uint16_t suiteMark = 0;
    std::string companyName = "Atelier Mobile SA";
    // Company rows 1, 5, 0, 2, 4, 3, 6, 7, 8, 9 in this order.
    std::array<std::string, 10> companyTexts{"Rue du Lac 3", "", "", "1200", "Genève"};
    std::string modificationPassword;
    uint16_t accountingLink = 0;
    // The calculations of the personal entries 200 to 220 and 250 to 270.
    std::array<std::string, 21> personalTexts{};
    std::array<std::string, 21> deductionTexts{};
    // Names of the field table's entries (0 to 299); an empty one is "N<entry>".
    std::vector<std::string> fieldNames = PersonalName(250, "250: Cotisation syndicale");
    // Entries of the field table other than the default one.
    std::map<int, OldEntry> fieldEntries;
    // Coefficients by index, the men's (set A) and the women's (set B)
    // value; the indexes below the last one not given are written as 0.
    // None: the block holds no coefficient.
    std::map<int, std::pair<Fract64, Fract64>> coefficients;
    uint16_t periodCount = 12;
    uint16_t dataCount = 0;
    uint16_t employeeDeductions = 1;
    uint16_t employerDeductions = 1;
    struct Holiday {
        std::string name;
        int32_t day;
        uint16_t value;
    };
    std::vector<Holiday> holidays{{"Noel", Day(2025, 12, 25), 1}};
    uint16_t holidayCount = 0xFFFF;  // 0xFFFF: the size of holidays
    // Group records of five texts; an empty first text leaves the slot free.
    std::vector<std::array<std::string, 5>> groups;
    std::vector<std::string> hoursCategories{"Nuit"};
    std::string postingText = "Salaires";

    static std::vector<std::string> PersonalName(int entry, const std::string& name)
    {
        std::vector<std::string> names(size_t(entry) + 1);
        names[size_t(entry)] = name;
        return names;
    }

    static int32_t Day(int year, int month, int day)
    {
        int32_t n = 0;
        DateToDayNumber(year, month, day, n);
        return n;
    }

    // Fields of a period: name, first day, month bit, two rates, two words.
    static void Period(OldBytes& b, const std::string& name, int32_t day, uint16_t month)
    {
        b.Word(1).Word(1).Str(name);
        b.DWord(uint32_t(day)).Word(month).Fract(Fract64(100)).Fract(Fract64(0)).Word(0).Word(0);
    }

    // A coefficient block of version 3.
    void CoefficientBytes(OldBytes& b) const
    {
        const int count = coefficients.empty() ? 1 : coefficients.rbegin()->first + 1;
        b.Word(3).Word(uint16_t(count));
        for (int i = 1; i < count; ++i) {
            const auto value = coefficients.find(i);
            const auto [men, women] =
                value == coefficients.end() ? std::pair(Fract64(0), Fract64(0)) : value->second;
            b.Fract(men).Fract(women).Word(3);
        }
    }

    std::vector<uint8_t> Bytes() const
    {
        OldBytes b;
        b.Word(magic).Word(0x4101).Word(3).Word(major).Word(minor).Word(97);
        b.Word(writer[0]).Word(writer[1]).Word(writer[2]).Word(year);
        b.Str("Poste 1").Str("").Str("").DWord(1700000000).Str("C:\\PAIE\\ATELIER.SAL");
        b.Word(uint16_t(employeeCount)).Word(suiteMark);
        b.Word(0).Word(uint16_t(-13)).Word(0).Word(0).Word(0).Word(400);  // font
        for (int i = 0; i < 8; ++i)
            b.Byte(0);
        b.Str("Arial");
        CoefficientBytes(b);
        b.Str(companyName);
        for (const std::string& text : companyTexts)
            b.Str(text);
        b.Word(0).Str("").Str("row 11").Word(0).Word(0).Str("row 16").Str("row 19").Word(0);
        for (const char* text : {"row 13", "row 14", "row 15", "row 17", "row 10"})
            b.Str(text);
        b.Word(0);
        const OldBytes fields = FieldTableBytes(
            300,
            [this](int i) {
                const auto entry = fieldEntries.find(i);
                return entry == fieldEntries.end() ? OldEntry{} : entry->second;
            },
            [this](int i) {
                const std::string& name = i < int(fieldNames.size()) ? fieldNames[size_t(i)] : std::string();
                return EntryNames{name.empty() ? "N" + std::to_string(i) : name, ""};
            });
        b.b.insert(b.b.end(), fields.b.begin(), fields.b.end());
        b.Word(0).Word(0).Word(0);  // no presentation
        b.Str("").Str(modificationPassword).Str("").Word(0).Word(accountingLink).Word(0);
        for (size_t i = 0; i < 21; ++i) {
            b.Str(personalTexts[i]).Str(deductionTexts[i]);
            if (i < 20)
                b.Str("");
        }
        b.Word(0);  // tax tables
        b.Word(periodCount);
        for (uint16_t p = 0; p < periodCount; ++p)
            b.Word(p);
        b.Word(dataCount).Word(employeeDeductions).Word(employerDeductions);
        b.Word(1).Word(1).Str("");  // a multilingual text not kept
        for (uint16_t p = 0; p < periodCount; ++p)
            Period(b, "M" + std::to_string(p + 1), Day(year, p % 12 + 1, 1), uint16_t(p % 12));
        b.Word(holidayCount == 0xFFFF ? uint16_t(holidays.size()) : holidayCount);
        for (const Holiday& h : holidays)
            b.Str(h.name).DWord(uint32_t(h.day)).Word(h.value);
        b.Fract(Fract64(0)).DWord(0).DWord(0);
        b.Word(uint16_t(groups.size()));
        for (const auto& record : groups)
            for (const std::string& text : record)
                b.Str(text);
        b.Array(hoursCategories);
        b.Str(postingText);
        return b.b;
    }
};

// One database of the companion folder: its fields, then its records, each
// value given for a field and an element.
struct OldDatabase {
    struct Field {
        int16_t number;
        const char* name;
        int16_t type;
        int array = 0;
    };
    using Value = std::variant<int16_t, int32_t, Fract64, std::string>;
    struct Entry {
        int16_t field;
        int element;
        Value value;
    };
    std::vector<Field> fields;
    std::vector<std::vector<Entry>> records;

    // A record of first elements, field by field.
    static std::vector<Entry> Record(std::initializer_list<std::pair<int16_t, Value>> values)
    {
        std::vector<Entry> entries;
        for (const auto& [field, value] : values)
            entries.push_back({field, 0, value});
        return entries;
    }

    bool Write(const std::string& path) const
    {
        CDatabase db;
        db.SetName(path.c_str());
        for (const Field& f : fields)
            db.CreateField(f.number, f.name, f.type, 0, 0, f.array, nullptr, 0);
        for (const auto& entries : records) {
            std::unique_ptr<CRecord> r(db.NewRecord());
            for (const Entry& e : entries) {
                std::visit(
                    [&](const auto& v) {
                        using T = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<T, std::string>) {
                            r->CreateField(e.field, v.c_str());
                        } else if (e.element > 0) {
                            r->CreateField(e.field, e.element, v);
                        } else {
                            r->CreateField(e.field, v);
                        }
                    },
                    e.value);
            }
            int16_t unique = 0;
            if (r->PutRecord(unique, 1) != 0)
                return false;
        }
        return db.Write(0) == 0;
    }
};

// Writes P (the archive) and the companion folder's databases: x.sal,
// x.SL/x.DB0, x.DB1, x.DB2.
inline bool WriteOldFile(const std::string& path, const OldDocument& doc,
                         const std::array<OldDatabase, 3>& dbs)
{
    const std::vector<uint8_t> bytes = doc.Bytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const std::string stem = path.substr(0, path.rfind('.'));
    const std::string name = stem.substr(stem.find_last_of('/') + 1);
    mkdir((stem + ".SL").c_str(), 0755);
    for (int k = 0; k < 3; ++k) {
        if (!dbs[size_t(k)].Write(stem + ".SL/" + name + ".DB" + std::to_string(k)))
            return false;
    }
    return true;
}

}  // namespace oldtest

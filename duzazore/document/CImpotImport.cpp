#include "duzazore/document/CImpotImport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string_view>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CImpotTableSlots.h"
#include "duzazore/document/ImpotTableNames.h"
#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"

namespace {

// The lines of a text file (LF or CR LF), each cut to the longest line kept;
// false when the file cannot be opened or read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return false;
    std::string line;
    bool open = false;  // a line has started and is not yet ended
    for (int c = std::getc(file.get()); c != EOF; c = std::getc(file.get())) {
        open = true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
            open = false;
        } else if (line.size() < CImpotImport::kMaxLineLength) {
            line += char(c);
        }
    }
    if (std::ferror(file.get()))
        return false;
    if (open) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return true;
}

// The characters [start, start + length) of the line; a short line gives
// what it has (nothing past its end).
std::string Field(const std::string& line, size_t start, size_t length)
{
    return start < line.size() ? line.substr(start, length) : std::string();
}

int IntField(const std::string& line, size_t start, size_t length)
{
    return StringToInt(Field(line, start, length).c_str());
}

// Integer n divided by 100: "0125" gives 1.25.
Fract64 Hundredths(int64_t n)
{
    return Fract64(n) / Fract64(100);
}

// The 26 tariff codes of the Geneva layout, one rate column each.
const char* const kGenevaCodes[] = {"A",   "B",   "B01", "B02", "B03", "B04", "B05", "B06", "B07",
                                    "B08", "B09", "B10", "B11", "B12", "B13", "B14", "B15", "I",
                                    "I1",  "I2",  "I3",  "I4",  "I5",  "I6",  "I7",  "I8"};
constexpr size_t kGenevaRates = 44;  // first rate column
constexpr size_t kGenevaLength = 149;
constexpr int32_t kGenevaOptions =
    CImpotTable::kAtYearEnd | CImpotTable::kWholeYearOnly | CImpotTable::kLastMonthCode;
constexpr size_t kFederalWomen = 42;  // 'w' for a line of women's brackets
// The cantons that tax at source on the annual model: the rate of a year's
// income, settled at the year's end. Every other canton taxes each month's
// income on its own (the monthly model).
const std::string_view kAnnualModelCantons[] = {"FR", "GE", "TI", "VD", "VS"};

// The folder of tariff files, named in the program's language: the
// program's own when one was put there (the French name serves every
// language), else the user's, in the documents, made when missing.
std::string TariffFolder()
{
    const std::string name = platform::Cp1252ToUtf8(LangString(CImpotImport::kFolderText));
    const std::string program = GetProgramFolder();
    std::error_code error;
    for (const std::string& folder : {program + name, program + "impots"}) {
        if (std::filesystem::is_directory(folder, error))
            return folder;
    }
    const std::string mine = platform::DocumentsFolder() + "/" + name;
    platform::MakeFolders(mine);
    return mine;
}

}  // namespace

CImpotImport::CImpotImport(CImpotTableSlots& tables)
    : m_tables(tables)
{
}

CImpotImport::Result CImpotImport::ImportImpotTables(bool acceptsChanges)
{
    platform::FileChoiceRequest request;
    request.filter = LangString(kFilterText);
    request.defaultExtension = "TXT";
    request.title = LangString(kChooseTitleText);
    request.initialFolder = TariffFolder();
    request.mustExist = true;
    const std::optional<std::string> path = platform::ChooseFile(request);
    if (!path)
        return kCancelled;
    if (!acceptsChanges)
        return kRefused;
    if (ImportImpotFile(*path) != 0) {
        platform::MessageBoxNumber(LangActiveTable(), kCannotOpenText, {platform::Utf8ToCp1252(*path)},
                                   platform::Buttons::Ok, platform::Icon::Error);
        return kFailed;
    }
    return kImported;
}

int CImpotImport::ImportImpotFile(const std::string& path)
{
    // The whole file is read first, so that one that fails midway changes
    // no table.
    std::vector<std::string> lines;
    platform::Ui().SetBusyCursor(true);
    if (!ReadLines(path, lines)) {
        platform::Ui().SetBusyCursor(false);
        return 1;
    }
    const int count = ImportLines(lines);
    platform::MessageBoxNumber(LangActiveTable(), kLinesDoneText, {std::to_string(count)},
                               platform::Buttons::Ok, platform::Icon::Information);
    platform::Ui().SetBusyCursor(false);
    return 0;
}

int CImpotImport::ImportLines(const std::vector<std::string>& lines)
{
    size_t first = 0;
    while (first < lines.size() && lines[first].empty())
        ++first;
    if (first == lines.size())
        return 0;
    std::vector<std::string> rest;
    for (size_t i = first + 1; i < lines.size(); ++i) {
        if (!lines[i].empty())
            rest.push_back(lines[i]);
    }
    const std::string& head = lines[first];
    if (head.size() == kGenevaLength &&
        std::all_of(head.begin() + kGenevaRates, head.end() - 1, [](char c) { return c == '0'; })) {
        ImportGeneva(head, rest);
    } else if (head.starts_with("00")) {
        ImportFederal(head, rest);
    } else {
        ImportFreeText(head, rest);
    }
    return int(lines.size() - first - 1);
}

CImpotTable* CImpotImport::StartTable(const std::string& name, CImpotTable::SharedColumn& bounds,
                                      int32_t options)
{
    CImpotTable* table = m_tables.GetTable(m_tables.FindOrCreateImpotTable(name));
    if (table)
        table->Reset(name, bounds, options);
    return table;
}

void CImpotImport::ImportGeneva(const std::string& first, const std::vector<std::string>& rest)
{
    CImpotTable::SharedColumn bounds;
    std::vector<CImpotTable*> tables;
    for (const char* code : kGenevaCodes)
        tables.push_back(StartTable("GE20" + first.substr(0, 2) + "-" + code, bounds, kGenevaOptions));
    if (!bounds)
        bounds = std::make_shared<CImpotColumn>();  // every table skipped: rows go nowhere
    for (size_t r = 0; r < rest.size() && r < size_t(CImpotColumn::kMaxRows); ++r) {
        const std::string& line = rest[r];
        bounds->SetValue(int(r), Fract64(IntField(line, 9, 7)));
        for (size_t k = 0; k < tables.size(); ++k) {
            if (tables[k])
                tables[k]->SetRate(int(r), Hundredths(IntField(line, kGenevaRates + 4 * k, 4)), false);
        }
    }
}

void CImpotImport::ImportFederal(const std::string& first, const std::vector<std::string>& rest)
{
    const std::string canton = Field(first, 2, 2);
    const int32_t options = std::find(std::begin(kAnnualModelCantons), std::end(kAnnualModelCantons),
                                      canton) == std::end(kAnnualModelCantons)
                                ? CImpotTable::kMonthlyBase
                                : 0;
    m_federalRows.clear();
    for (const std::string& line : rest) {
        if (line.starts_with("06") && Field(line, 2, 2) != "03")
            ImportFederalLine(line, options);
    }
    m_federalRows.clear();
}

void CImpotImport::ImportFederalLine(const std::string& line, int32_t options)
{
    std::string name = Field(line, 4, 2) + Field(line, 16, 4) + "-" + Field(line, 6, 10);
    name.erase(name.find_last_not_of(' ') + 1);
    const int slot = m_tables.FindOrCreateImpotTable(name);
    CImpotTable* table = m_tables.GetTable(slot);
    if (!table)
        return;
    Rows& rows = m_federalRows[slot];
    if (rows.men == 0 && rows.women == 0) {
        CImpotTable::SharedColumn bounds;
        table->Reset(name, bounds, options);
    }
    const bool women = Field(line, kFederalWomen, 1) == "w";
    int& row = women ? rows.women : rows.men;
    const int lower = IntField(line, 24, 9);
    if (row < CImpotColumn::kMaxRows) {
        // Lower limit plus width, monthly in centimes, as the yearly amount
        // in francs just below the next bracket.
        const Fract64 bound =
            ((Fract64(lower) + Fract64(IntField(line, 33, 9))) * Fract64(12) - Fract64(5)) / Fract64(100);
        if (bound == Fract64())
            return;
        table->SetBound(row, bound, women);
        table->SetRate(row, Hundredths(IntField(line, 54, 5)), women);
        ++row;
    } else if (row == CImpotColumn::kMaxRows) {
        platform::MessageBoxNumber(
            LangActiveTable(), kTruncatedText,
            {name + Field(line, kFederalWomen, 1), Fract64ToText(Hundredths(lower), 4, 2, false, false)},
            platform::Buttons::Ok, platform::Icon::Warning);
        ++row;
    }
}

void CImpotImport::ImportFreeText(const std::string& first, const std::vector<std::string>& rest)
{
    int32_t options = 0;
    size_t start = 0;
    if (first.starts_with("*")) {
        options = CImpotTable::kMonthlyBase;
        start = 1;
    }
    CImpotTable::SharedColumn bounds;
    std::vector<CImpotTable*> tables;
    for (size_t at = first.find_first_not_of(" \t\n", start);
         at != std::string::npos && tables.size() < size_t(CImpotTableSlots::kSlots);
         at = first.find_first_not_of(" \t\n", at)) {
        const size_t end = first.find_first_of(" \t\n", at);
        const std::string name = ExpandTableYear(first.substr(at, end - at));
        tables.push_back(StartTable(name, bounds, options));
        at = end;
    }
    if (!bounds)
        bounds = std::make_shared<CImpotColumn>();
    int row = 0;
    for (const std::string& line : rest) {
        const char* cursor = line.c_str();
        Fract64 numbers[4];
        for (Fract64& n : numbers)
            n = ParseImportNumber(cursor);
        if (numbers[1] == Fract64() || numbers[3] == Fract64())
            continue;
        if (bounds->SetValue(row, numbers[1]) < 0)
            continue;  // beyond a column's capacity
        for (CImpotTable* table : tables) {
            const Fract64 rate = ParseImportNumber(cursor);
            Fract64 third;
            const bool hasThird = *cursor == '+';
            if (hasThird) {
                ++cursor;
                third = ParseImportNumber(cursor);
            }
            if (!table)
                continue;
            table->SetRate(row, rate, false);
            if (hasThird)
                table->SetThird(row, third, false);
        }
        ++row;
    }
}

Fract64 CImpotImport::ParseImportNumber(const char*& cursor)
{
    // Digits past these limits are read but dropped, so that no text can
    // overflow the number.
    constexpr int64_t kMantissaLimit = 100000000000000000;  // 10^17
    constexpr int kMaxDecimals = 14;
    while (*cursor != '\0' && *cursor != '-' && !(*cursor >= '0' && *cursor <= '9'))
        ++cursor;
    const bool negative = *cursor == '-';
    if (negative)
        ++cursor;
    int64_t mantissa = 0;
    int decimals = -1;  // -1 before the decimal point
    for (;; ++cursor) {
        const char c = *cursor;
        if (c >= '0' && c <= '9') {
            if (mantissa < kMantissaLimit / 10 && decimals < kMaxDecimals) {
                mantissa = mantissa * 10 + (c - '0');
                if (decimals >= 0)
                    ++decimals;
            }
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else if (c != '\'') {
            break;
        }
    }
    const Fract64 value(negative ? -mantissa : mantissa, decimals < 0 ? 0 : decimals);
    return value;
}

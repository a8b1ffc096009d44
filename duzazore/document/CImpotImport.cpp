#include "duzazore/document/CImpotImport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "platform/StringTable.h"
#include "platform/UiService.h"

namespace {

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
constexpr size_t kGenevaRowLength = kGenevaRates + 4 * std::size(kGenevaCodes);
constexpr size_t kFederalWomen = 42;  // 'w' for a line of women's brackets
// A federal record's fields up to its rate; the status after it is blank
// and may have been trimmed.
constexpr size_t kFederalRecordLength = 59;
// The federal closing record: type "99", the canton at 17 and, at 19, the
// count of the file's records, its header and itself included.
constexpr size_t kClosingCount = 19;
constexpr size_t kClosingCountLength = 8;
// The cantons that tax at source on the annual model: each month at the
// rate of the year's income, the year settled at its end and at the exit,
// for every employee. Every other canton taxes each month's income on its
// own (the monthly model).
// The year is settled with each stretch of months at its own tariff code
// (a change of situation counts from the month after it): no import gives
// the last month's code for the whole year.
const std::string_view kAnnualModelCantons[] = {"FR", "GE", "TI", "VD", "VS"};
constexpr int32_t kAnnualModel = CImpotTable::kAtYearEnd;

// Options an older import gave by default, on the annual base without the
// settlement for everyone that the annual model asks, or with the last
// month's code for the whole year (Geneva's), become today's.
int32_t Upgraded(int32_t options)
{
    constexpr int32_t kSet = CImpotTable::kOptionsAlwaysSet;
    constexpr int32_t kOldGeneva = kSet | kAnnualModel | CImpotTable::kLastMonthCode;
    if (options == kSet || options == kOldGeneva || options == (kOldGeneva | CImpotTable::kWholeYearOnly))
        return kSet | kAnnualModel;
    return options;
}

bool IsDigits(const std::string& line, size_t start, size_t length)
{
    return line.size() >= start + length && std::all_of(line.begin() + start, line.begin() + start + length,
                                                        [](char c) { return c >= '0' && c <= '9'; });
}

bool IsCantonAt(const std::string& line, size_t start)
{
    const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
    return line.size() >= start + 2 && letter(line[start]) && letter(line[start + 1]);
}

// The header of the federal layout: type "00" and the canton's letters.
bool IsFederalHeader(const std::string& line)
{
    return line.starts_with("00") && IsCantonAt(line, 2);
}

// A record of the federal layout at that place of the line: type "06", a
// transaction code, the canton's letters and, 16 further, the date the
// bracket applies from.
bool IsFederalRecordAt(const std::string& line, size_t at)
{
    return line.compare(at, 2, "06") == 0 && IsDigits(line, at + 2, 2) && IsCantonAt(line, at + 4) &&
           IsDigits(line, at + 16, 8);
}

bool IsFederalRecord(const std::string& line)
{
    return IsFederalRecordAt(line, 0);
}

// A line of a federal file on which another record starts after its
// beginning: records whose line ends were lost, which read as one line
// would give one bracket where the file holds many.
bool HoldsRecordsRunTogether(const std::string& line)
{
    for (size_t at = line.find("06", 1); at != std::string::npos; at = line.find("06", at + 1)) {
        if (IsFederalRecordAt(line, at))
            return true;
    }
    return false;
}

// A line of Geneva rows whose line ends were lost: twice a row's length.
bool HoldsRowsRunTogether(const std::string& line)
{
    return line.size() >= 2 * kGenevaLength;
}

// The Geneva layout's first line: 149 characters, zeros where the rates go.
bool IsGenevaHead(const std::string& line)
{
    return line.size() == kGenevaLength &&
           std::all_of(line.begin() + kGenevaRates, line.end() - 1, [](char c) { return c == '0'; });
}

// A federal record's upper bound: lower limit plus width, monthly in
// centimes, as the yearly amount in francs just below the next bracket.
// Limits that add up to nothing give no bound (0), not one of -0.05.
Fract64 FederalBound(const std::string& line)
{
    const Fract64 upper = Fract64(IntField(line, 24, 9)) + Fract64(IntField(line, 33, 9));
    if (upper <= Fract64())
        return {};
    return (upper * Fract64(12) - Fract64(5)) / Fract64(100);
}

bool IsTariffRecord(const std::string& line)
{
    return line.starts_with("06");
}

// A tariff record the import reads: not a deletion ("03").
bool IsImportedRecord(const std::string& line)
{
    return IsTariffRecord(line) && Field(line, 2, 2) != "03";
}

// A federal record that gives a bracket: read by the import, with a bound.
bool IsFederalBracket(const std::string& line)
{
    return IsImportedRecord(line) && FederalBound(line) != Fract64();
}

// The name of the table a federal record fills: canton, year, "-" and the
// tariff code.
std::string FederalTableName(const std::string& line)
{
    std::string name = Field(line, 4, 2) + Field(line, 16, 4) + "-" + Field(line, 6, 10);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

bool IsClosingRecord(const std::string& line)
{
    return line.starts_with("99") && IsDigits(line, kClosingCount, kClosingCountLength);
}

// The bound of a free text line, after the number before it; the cursor
// stays before the rates. 0 when the line is no row: its second or its
// fourth number is 0.
Fract64 FreeTextBound(const char*& cursor)
{
    Fract64 numbers[4];
    for (Fract64& n : numbers)
        n = CImpotImport::ParseImportNumber(cursor);
    return numbers[3] == Fract64() ? Fract64() : numbers[1];
}

bool IsFreeTextRow(const std::string& line)
{
    const char* cursor = line.c_str();
    return FreeTextBound(cursor) != Fract64();
}

// A table's name in the free text layout: a canton's code first.
bool IsTableName(const std::string& name)
{
    static const std::string_view kCantons[] = {"AG", "AI", "AR", "BE", "BL", "BS", "FR", "GE", "GL",
                                                "GR", "JU", "LU", "NE", "NW", "OW", "SG", "SH", "SO",
                                                "SZ", "TG", "TI", "UR", "VD", "VS", "ZG", "ZH"};
    const std::string canton = AsciiUpper(name.substr(0, 2));
    return name.size() > 2 &&
           std::find(std::begin(kCantons), std::end(kCantons), canton) != std::end(kCantons);
}

// The folder of tariff files offered by the file dialog. Its name differs
// from language to language, so the folder that exists under any of them is
// the one offered: a clerk who switches language keeps finding his files.
// The program's folder first, then the user's documents; when neither has
// one, the user's is made under the current language's name.
std::string TariffFolder()
{
    std::vector<std::string> names = {platform::Cp1252ToUtf8(LangString(CImpotImport::kFolderText))};
    for (int slot = 0; slot < CLangState::kSlots; ++slot) {
        if (const CLangState::Module& module = CLangState::Instance().GetModule(slot)) {
            const std::string name = platform::Cp1252ToUtf8(module->Get(CImpotImport::kFolderText));
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    std::erase(names, std::string());
    std::error_code error;
    for (const std::string& place : {GetProgramFolder(), platform::DocumentsFolder() + "/"}) {
        for (const std::string& name : names) {
            if (std::filesystem::is_directory(place + name, error))
                return place + name;
        }
    }
    const std::string mine = platform::DocumentsFolder() + "/" + (names.empty() ? "impots" : names.front());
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
    switch (ImportImpotFile(*path)) {
    case kFileImported:
        return kImported;
    case kFileUnreadable:
        platform::MessageBoxNumber(LangActiveTable(), kCannotOpenText, {platform::Utf8ToCp1252(*path)},
                                   platform::Buttons::Ok, platform::Icon::Error);
        break;
    case kFileRefused:
        break;
    }
    return kFailed;
}

CImpotImport::FileResult CImpotImport::ImportImpotFile(const std::string& path)
{
    // The whole file is read first, so that one that fails midway changes
    // no table.
    Text text;
    platform::Ui().SetBusyCursor(true);
    const ReadResult read = ReadText(path, text);
    const Outcome outcome = read == ReadResult::kRead ? ImportText(text) : Outcome();
    platform::Ui().SetBusyCursor(false);
    switch (read) {
    case ReadResult::kUnreadable:
        return kFileUnreadable;
    case ReadResult::kNotAFile:
        Refuse(kNotAFileText, path);
        return kFileRefused;
    case ReadResult::kTooLarge:
        Refuse(kTooLargeText, path, {std::to_string(kMaxLines), std::to_string(kMaxBytes >> 20)});
        return kFileRefused;
    case ReadResult::kRead:
        break;
    }
    if (!outcome.imported) {
        Refuse(outcome.text, path, outcome.more);
        return kFileRefused;
    }
    platform::MessageBoxNumber(LangActiveTable(), outcome.text, outcome.more, platform::Buttons::Ok,
                               outcome.text == kLinesDoneText ? platform::Icon::Information
                                                              : platform::Icon::Warning);
    return kFileImported;
}

CImpotImport::Outcome CImpotImport::Done(int count, int text)
{
    return {true, text, {std::to_string(count)}, count};
}

CImpotImport::Outcome CImpotImport::Refused(int text, std::vector<std::string> more)
{
    return {false, text, std::move(more), kNoLayout};
}

void CImpotImport::Refuse(int textNumber, const std::string& path, std::vector<std::string> more) const
{
    more.insert(more.begin(), platform::Utf8ToCp1252(path));
    platform::MessageBoxNumber(LangActiveTable(), textNumber, more, platform::Buttons::Ok,
                               platform::Icon::Error);
}

CImpotImport::ReadResult CImpotImport::ReadText(const std::string& path, Text& text)
{
    // Opened without waiting for a writer, so that a named pipe is refused
    // instead of holding the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return ReadResult::kUnreadable;
    std::unique_ptr<FILE, int (*)(FILE*)> file(fdopen(fd, "rb"), std::fclose);
    if (!file) {
        ::close(fd);
        return ReadResult::kUnreadable;
    }
    struct stat info { };
    if (fstat(fd, &info) != 0)
        return ReadResult::kUnreadable;
    if (!S_ISREG(info.st_mode))
        return ReadResult::kNotAFile;
    // A line ends at "\n", "\r\n", "\r" or "\n\r", whichever the file was
    // written with: a stray "\r" makes a blank line, never the first
    // character of the next one, where it would move every fixed column.
    std::string line;
    bool open = false;  // a line has started and is not yet ended
    char pair = 0;      // the end's second character, while it may follow
    int lines = 0;
    int64_t bytes = 0;
    const auto endLine = [&] {
        AddLine(text, std::move(line));
        line.clear();
        open = false;
        return ++lines <= kMaxLines;
    };
    std::vector<char> buffer(size_t(1) << 16);
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0;) {
        bytes += int64_t(n);
        if (bytes > kMaxBytes)
            return ReadResult::kTooLarge;
        for (const char *at = buffer.data(), *end = at + n; at < end;) {
            if (pair != 0) {
                at += *at == pair ? 1 : 0;
                pair = 0;
                continue;
            }
            const char* stop = std::find_if(at, end, [](char c) { return c == '\n' || c == '\r'; });
            line.append(at,
                        std::min(size_t(stop - at), kMaxLineLength - std::min(line.size(), kMaxLineLength)));
            open = true;
            if (stop == end)
                break;
            if (!endLine())
                return ReadResult::kTooLarge;
            pair = *stop == '\n' ? '\r' : '\n';
            at = stop + 1;
        }
    }
    if (std::ferror(file.get()))
        return ReadResult::kUnreadable;
    if (open && !endLine())
        return ReadResult::kTooLarge;
    return ReadResult::kRead;
}

void CImpotImport::AddLine(Text& text, std::string&& line)
{
    ++text.read;
    if (!text.lines.empty())
        ++text.count;
    if (!line.empty()) {
        text.lines.push_back(std::move(line));
        text.numbers.push_back(text.read);
    }
}

int CImpotImport::ImportLines(const std::vector<std::string>& lines)
{
    Text text;
    for (const std::string& line : lines)
        AddLine(text, std::string(line));
    const Outcome outcome = ImportText(text);
    return outcome.imported ? outcome.count : kNoLayout;
}

CImpotImport::Outcome CImpotImport::ImportText(const Text& text)
{
    // A file that gives no bracket (empty, a first line alone, limits all
    // 0), or fewer than it holds (records or rows run together on a line
    // without their ends, or cut short), replaces no table and counts no
    // line.
    if (text.lines.empty())
        return {};
    const std::string& head = text.lines.front();
    const std::span<const std::string> rest(text.lines.begin() + 1, text.lines.end());
    if (IsGenevaHead(head)) {
        if (rest.empty() || std::any_of(rest.begin(), rest.end(), HoldsRowsRunTogether))
            return {};
        // A row cut short would give the codes past its end a rate of 0.
        if (auto cut = FindCutLine(text, 1, kGenevaRowLength, [](const std::string&) { return true; }))
            return *cut;
        ImportGeneva(head, rest);
    } else if (IsFederalHeader(head) || IsFederalRecord(head)) {
        return ImportFederalText(text);
    } else if (!ImportFreeText(head, rest)) {
        return {};
    }
    return Done(text.count);
}

CImpotImport::Outcome CImpotImport::ImportFederalText(const Text& text)
{
    // A federal file without its header: its records name the canton.
    const std::string& head = text.lines.front();
    const bool headed = IsFederalHeader(head);
    const size_t first = headed ? 1 : 0;
    const std::span<const std::string> records(text.lines.begin() + first, text.lines.end());
    if (std::none_of(records.begin(), records.end(), IsFederalBracket) ||
        std::any_of(text.lines.begin(), text.lines.end(), HoldsRecordsRunTogether))
        return {};
    // A record cut short gives a bracket of a wrong width at 0 %, or none,
    // and the table it starts is emptied.
    if (auto cut = FindCutLine(text, first, kFederalRecordLength, IsTariffRecord))
        return *cut;
    if (auto empty = FindTableWithoutBracket(text, first))
        return *empty;
    if (auto wrong = FindWrongEndCount(text))
        return *wrong;
    const auto closing = std::find_if(text.lines.rbegin(), text.lines.rend(), IsClosingRecord);
    const bool closed =
        closing != text.lines.rend() && std::none_of(text.lines.rbegin(), closing, IsTariffRecord);
    ImportFederal(headed ? Field(head, 2, 2) : Field(head, 4, 2), records);
    // Without its closing record, a file cut between two records reads as
    // a whole one: the clerk is told that its end was not checked.
    return Done(headed ? text.count : text.count + 1, closed ? kLinesDoneText : kUncheckedEndText);
}

std::optional<CImpotImport::Outcome> CImpotImport::FindCutLine(const Text& text, size_t first, size_t length,
                                                               bool (*picks)(const std::string&))
{
    for (size_t i = first; i < text.lines.size(); ++i) {
        const std::string& line = text.lines[i];
        if (line.size() < length && picks(line))
            return Refused(kCutLineText, {std::to_string(text.numbers[i]), std::to_string(line.size()),
                                          std::to_string(length)});
    }
    return std::nullopt;
}

std::optional<CImpotImport::Outcome> CImpotImport::FindTableWithoutBracket(const Text& text, size_t first)
{
    // Per table as the document tells them apart (SameTableName): the
    // line of its first record, and whether a record gives it a bracket.
    std::map<std::string, std::pair<size_t, bool>> tables;
    for (size_t i = first; i < text.lines.size(); ++i) {
        const std::string& line = text.lines[i];
        if (!IsImportedRecord(line))
            continue;
        std::string key = FederalTableName(line);
        NormalizeTableName(key);
        bool& filled = tables.try_emplace(key, i, false).first->second.second;
        filled = filled || FederalBound(line) != Fract64();
    }
    std::optional<size_t> empty;
    for (const auto& [key, table] : tables) {
        if (!table.second && (!empty || table.first < *empty))
            empty = table.first;
    }
    if (!empty)
        return std::nullopt;
    return Refused(kNoBracketText,
                   {FederalTableName(text.lines[*empty]), std::to_string(text.numbers[*empty])});
}

std::optional<CImpotImport::Outcome> CImpotImport::FindWrongEndCount(const Text& text)
{
    size_t start = 0;  // the first line of the file the next closing record closes
    for (size_t i = 0; i < text.lines.size(); ++i) {
        if (!IsClosingRecord(text.lines[i]))
            continue;
        const int announced = IntField(text.lines[i], kClosingCount, kClosingCountLength);
        const int held = int(i - start) + 1;  // the file's records up to the closing one, with it
        if (announced != held)
            return Refused(kEndCountText, {std::to_string(text.numbers[i]), std::to_string(announced),
                                           std::to_string(held)});
        start = i + 1;
    }
    return std::nullopt;
}

CImpotTable* CImpotImport::StartTable(const std::string& name, CImpotTable::SharedColumn& bounds,
                                      int32_t defaults)
{
    const int slot = m_tables.FindOrCreateImpotTable(name);
    if (slot < 0)
        return nullptr;
    Restart(slot, name, bounds, defaults);
    return m_tables.GetTable(slot);
}

void CImpotImport::Restart(int slot, const std::string& name, CImpotTable::SharedColumn& bounds,
                           int32_t defaults)
{
    CImpotTable& table = *m_tables.GetTable(slot);
    // A table just made has no name yet.
    const CImpotTable* settings = table.GetName().empty() ? nullptr : &table;
    for (int other = 0; !settings && other < CImpotTableSlots::kSlots; ++other) {
        const CImpotTable* t = m_tables.GetTable(other);
        if (other != slot && t && !t->GetName().empty() && CantonOf(t->GetName()) == CantonOf(name))
            settings = t;
    }
    const int32_t options = settings ? Upgraded(settings->GetOptions()) : defaults;
    const Fract64 hours = settings ? settings->GetHours() : table.GetHours();
    table.Reset(name, bounds, options);
    table.SetHours(CImpotTableSlots::ImportedHours(hours, name));
}

void CImpotImport::ImportGeneva(const std::string& first, std::span<const std::string> rest)
{
    CImpotTable::SharedColumn bounds;
    std::vector<CImpotTable*> tables;
    for (const char* code : kGenevaCodes)
        tables.push_back(StartTable("GE20" + first.substr(0, 2) + "-" + code, bounds, kAnnualModel));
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

void CImpotImport::ImportFederal(const std::string& canton, std::span<const std::string> records)
{
    const int32_t options = std::find(std::begin(kAnnualModelCantons), std::end(kAnnualModelCantons),
                                      canton) == std::end(kAnnualModelCantons)
                                ? CImpotTable::kMonthlyBase
                                : kAnnualModel;
    m_federalRows.clear();
    for (const std::string& line : records) {
        if (IsImportedRecord(line))
            ImportFederalLine(line, options);
    }
    m_federalRows.clear();
}

void CImpotImport::ImportFederalLine(const std::string& line, int32_t options)
{
    const std::string name = FederalTableName(line);
    const int slot = m_tables.FindOrCreateImpotTable(name);
    if (slot < 0)
        return;
    Rows& rows = m_federalRows[slot];
    if (rows.men == 0 && rows.women == 0) {
        CImpotTable::SharedColumn bounds;
        Restart(slot, name, bounds, options);
    }
    CImpotTable* table = m_tables.GetTable(slot);
    const bool women = Field(line, kFederalWomen, 1) == "w";
    int& row = women ? rows.women : rows.men;
    const int lower = IntField(line, 24, 9);
    if (row < CImpotColumn::kMaxRows) {
        const Fract64 bound = FederalBound(line);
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

bool CImpotImport::ImportFreeText(const std::string& first, std::span<const std::string> rest)
{
    // Without a star the rates are on the annual base, settled as the
    // annual model asks.
    int32_t options = kAnnualModel;
    size_t start = 0;
    if (first.starts_with("*")) {
        options = CImpotTable::kMonthlyBase;
        start = 1;
    }
    std::vector<std::string> names;
    for (size_t at = first.find_first_not_of(" \t\n", start);
         at != std::string::npos && names.size() < size_t(CImpotTableSlots::kSlots);
         at = first.find_first_not_of(" \t\n", at)) {
        const size_t end = first.find_first_of(" \t\n", at);
        names.push_back(ExpandTableYear(first.substr(at, end - at)));
        at = end;
    }
    // A first line of anything but table names is no file of this layout
    // (a Geneva or federal file cut before its first line), and names
    // without a row below them no tariff: nothing is made.
    if (names.empty() || !std::all_of(names.begin(), names.end(), IsTableName) ||
        std::none_of(rest.begin(), rest.end(), IsFreeTextRow))
        return false;
    CImpotTable::SharedColumn bounds;
    std::vector<CImpotTable*> tables;
    for (const std::string& name : names)
        tables.push_back(StartTable(name, bounds, options));
    if (!bounds)
        bounds = std::make_shared<CImpotColumn>();
    int row = 0;
    for (const std::string& line : rest) {
        const char* cursor = line.c_str();
        const Fract64 bound = FreeTextBound(cursor);
        if (bound == Fract64())
            continue;
        if (bounds->SetValue(row, bound) < 0)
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
    return true;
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

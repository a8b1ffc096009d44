#pragma once
// An export model: the recipe that turns the payroll document's data into a
// text. Its elements, in export order, are salary-item fields, calculations
// and blocks repeating per employee or per period; the model adds the
// separator, quoting, heading line, format and where the output goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "duzazore/core/CLangStr.h"
#include "duzazore/document/CExportElement.h"

class CChunkArchive;

class CExportModel {
public:
    // Names modes: no heading, the fields' names, the names with their prefix.
    static constexpr int32_t kNoNames = 0;
    static constexpr int32_t kNames = 1;
    static constexpr int32_t kNamesWithPrefix = 2;
    // Formats.
    static constexpr int32_t kFormatLines = 0;
    static constexpr int32_t kFormatFixed = 1;
    static constexpr int32_t kFormatColumns = 2;
    // Options.
    static constexpr int32_t kOptionClipboard = 0x1;
    static constexpr int32_t kOptionPathToClipboard = 0x2;
    static constexpr int32_t kOptionReplaceFile = 0x4;
    static constexpr int32_t kOptionForgetFileName = 0x10;
    static constexpr int32_t kOptionNamesModeChanged = 0x100;
    static constexpr int32_t kOptionSeparatorChanged = 0x200;
    static constexpr int32_t kOptionQuotesChanged = 0x400;

    // The defaults of SetDefaults, no options, no texts.
    CExportModel();
    // The same with the name in the current language.
    explicit CExportModel(const std::string& name);
    // A copy of the other's settings and elements; withIdentity also takes its
    // supplied flag and identifier, else the copy gets a new identifier.
    CExportModel(const CExportModel& other, bool withIdentity);
    CExportModel(const CExportModel&) = delete;
    CExportModel& operator=(const CExportModel&) = delete;

    // Names mode 0, no quotes, tab separator, text lines, a new identifier, no
    // block flags, not supplied, not a fresh duplicate; options and texts stay.
    void SetDefaults();
    // Replaces the elements by copies of the other's and takes its name and
    // settings (not its identifier nor its supplied flag).
    void CopyFrom(const CExportModel& other);
    // Moves all the other's elements to the front of this model (after
    // deleting this model's own unless keep); the other ends empty.
    void TakeElements(CExportModel& other, bool keep);

    void DeleteElements() { m_elements.clear(); }
    int GetCount() const { return int(m_elements.size()); }
    // Null outside 0..count-1.
    CExportElement* GetElement(int index) const;
    // Insert at the index clamped to 0..count; both return the element.
    CExportElement* InsertElement(int index, const std::string& reference, int32_t kind);
    CExportElement* InsertElement(int index, std::unique_ptr<CExportElement> element);
    void RemoveElement(int index);
    void MoveUp(int index);
    void MoveDown(int index);
    void MoveElement(int from, int to);
    // The block flags from the kinds of the block starts.
    void UpdateBlockFlags();
    bool HasEmployeeBlocks() const { return m_employeeBlocks != 0; }
    bool HasMonthBlocks() const { return m_monthBlocks != 0; }

    // The names mode and the quote flag as the export uses them: never for
    // fixed fields.
    int32_t GetNamesMode() const { return m_format == kFormatFixed ? 0 : m_namesMode; }
    void SetNamesMode(int32_t mode) { m_namesMode = mode; }
    bool GetQuoteStrings() const { return m_format != kFormatFixed && m_quoteStrings != 0; }
    void SetQuoteStrings(bool on) { m_quoteStrings = on ? 1 : 0; }
    char GetSeparator() const { return m_separator; }
    // The elements ending with the old separator end with the new one.
    void SetSeparator(char separator);
    int32_t GetFormat() const { return m_format; }
    void SetFormat(int32_t format) { m_format = format; }
    int32_t GetOptions() const { return m_options; }
    void SetOptions(int32_t options) { m_options = options; }
    const std::string& GetFileNameCalc() const { return m_fileNameCalc; }
    void SetFileNameCalc(const std::string& tokens) { m_fileNameCalc = tokens; }
    const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& path) { m_fileName = path; }
    CLangStr& GetName() { return m_name; }
    const CLangStr& GetName() const { return m_name; }
    const std::string& GetIdentifier() const { return m_identifier; }
    void SetIdentifier(const std::string& identifier) { m_identifier = identifier; }
    bool IsSupplied() const { return m_supplied != 0; }
    void SetSupplied(bool on) { m_supplied = on ? 1 : 0; }
    bool IsFreshDuplicate() const { return m_freshDuplicate; }
    void SetFreshDuplicate(bool on) { m_freshDuplicate = on; }

    // Chunk "EXMD" in both directions; false when reading found no chunk.
    bool Serialize(CChunkArchive& ar);

private:
    void SerializeElements(CChunkArchive& ar);

    std::vector<std::unique_ptr<CExportElement>> m_elements;
    int32_t m_namesMode = kNoNames;
    int32_t m_quoteStrings = 0;
    int32_t m_employeeBlocks = 0;
    int32_t m_monthBlocks = 0;
    std::string m_fileNameCalc;
    std::string m_fileName;
    int32_t m_options = 0;
    CLangStr m_name;
    std::string m_identifier;
    char m_separator = '\t';
    int32_t m_supplied = 0;
    int32_t m_format = kFormatLines;
    bool m_freshDuplicate = false;  // not stored
};

#pragma once
// One element of an export model: a salary-item field, a calculation, or the
// start or end of a block that repeats per employee or per period.
#include <cstdint>
#include <string>

#include "duzazore/core/CLangStr.h"

class CChunkArchive;

class CExportElement {
public:
    // Kinds: 0 a salary-item field, -1 a calculation, 1 to 7 a block start,
    // 99 a block end.
    static constexpr int32_t kField = 0;
    static constexpr int32_t kCalculation = -1;
    static constexpr int32_t kBlockOnce = 1;
    static constexpr int32_t kBlockEmployeeTotals = 2;
    static constexpr int32_t kBlockEachEmployee = 3;
    static constexpr int32_t kBlockEachEmployeeAndTotal = 4;
    static constexpr int32_t kBlockYearTotals = 5;
    static constexpr int32_t kBlockEachMonth = 6;
    static constexpr int32_t kBlockEachMonthAndTotal = 7;
    static constexpr int32_t kBlockEnd = 99;
    // Alignments of the fixed-field format.
    static constexpr int32_t kAlignRight = 0;
    static constexpr int32_t kAlignLeft = 1;
    static constexpr int32_t kAlignRightZeros = 2;
    static constexpr int32_t kAlignLeftZeros = 3;
    static constexpr int kLevels = 3;

    CExportElement() = default;
    CExportElement(const std::string& reference, int32_t kind)
        : m_reference(reference)
        , m_kind(kind)
    {
    }

    // A block start that repeats over the employees (kinds 2 to 4) or over
    // the periods (kinds 5 to 7).
    static bool IsEmployeeBlock(int32_t kind) { return kind >= 2 && kind <= 4; }
    static bool IsMonthBlock(int32_t kind) { return kind >= 5 && kind <= 7; }

    const std::string& GetReference() const { return m_reference; }
    void SetReference(const std::string& reference) { m_reference = reference; }
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    CLangStr& GetTitle() { return m_title; }
    const CLangStr& GetTitle() const { return m_title; }
    // What follows the value in the output, in its escaped form ("\t", "\n").
    const std::string& GetEndSeparator() const { return m_endSeparator; }
    void SetEndSeparator(const std::string& escaped) { m_endSeparator = escaped; }
    int32_t GetFixedLength() const { return m_fixedLength; }
    void SetFixedLength(int32_t length) { m_fixedLength = length; }
    // The compiled value of a calculation, the condition of a block start.
    const std::string& GetCalculation() const { return m_calculation; }
    void SetCalculation(const std::string& tokens) { m_calculation = tokens; }
    int32_t GetAlignment() const { return m_alignment; }
    void SetAlignment(int32_t alignment) { m_alignment = alignment; }
    // Accumulator indexes of one export run, one per nesting level.
    int32_t& WorkSlot(int level) { return m_slots[level]; }

    // Chunk "EXEL" in both directions; false when reading found no chunk.
    bool Serialize(CChunkArchive& ar);

private:
    std::string m_reference;
    int32_t m_kind = kField;
    CLangStr m_title;
    std::string m_endSeparator;
    int32_t m_fixedLength = 0;
    std::string m_calculation;
    int32_t m_alignment = kAlignRight;
    int32_t m_slots[kLevels] = {0, 0, 0};  // not stored
};

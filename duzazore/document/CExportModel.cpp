/*
 * Holds an export model as an ordered list of owned elements plus the settings for names,
 * separator, format and file name. Editing methods take list indexes and, except for insertion,
 * ignore those out of range. The two block flags are derived from the element kinds by
 * UpdateBlockFlags, which Serialize runs once the elements are in place. A copy gets its own
 * elements and, unless asked otherwise, its own identifier.
 */
#include "duzazore/document/CExportModel.h"

#include <algorithm>
#include <utility>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CountedChunks.h"

namespace {

constexpr int kModelVersion = 3;

}  // namespace

CExportModel::CExportModel()
{
    SetDefaults();
}

CExportModel::CExportModel(const std::string& name)
    : CExportModel()
{
    m_name.SetText(name);
}

// The delegated constructor has already made a random identifier and CopyFrom leaves it alone, so
// without withIdentity the copy counts as a separate model.
CExportModel::CExportModel(const CExportModel& other, bool withIdentity)
    : CExportModel()
{
    CopyFrom(other);
    if (withIdentity) {
        m_supplied = other.m_supplied;
        m_identifier = other.m_identifier;
    }
}

void CExportModel::SetDefaults()
{
    m_namesMode = kNoNames;
    m_quoteStrings = 0;
    m_separator = '\t';
    m_format = kFormatLines;
    MakeRandomIdent(m_identifier);
    m_employeeBlocks = 0;
    m_monthBlocks = 0;
    m_supplied = 0;
    m_freshDuplicate = false;
}

void CExportModel::CopyFrom(const CExportModel& other)
{
    // Copying from itself would delete the elements before they are read.
    if (&other == this)
        return;
    DeleteElements();
    m_name = other.m_name;
    m_namesMode = other.m_namesMode;
    m_quoteStrings = other.m_quoteStrings;
    m_employeeBlocks = other.m_employeeBlocks;
    m_monthBlocks = other.m_monthBlocks;
    m_fileNameCalc = other.m_fileNameCalc;
    m_fileName = other.m_fileName;
    m_options = other.m_options;
    m_separator = other.m_separator;
    m_format = other.m_format;
    m_freshDuplicate = false;
    for (const auto& element : other.m_elements)
        m_elements.push_back(std::make_unique<CExportElement>(*element));
}

// The taken elements go in front: X, Y taken into a model holding A with keep gives X, Y, A. The
// other model is left without elements, since its pointers are empty after the move.
void CExportModel::TakeElements(CExportModel& other, bool keep)
{
    if (&other == this)
        return;
    if (!keep)
        DeleteElements();
    m_elements.insert(m_elements.begin(), std::make_move_iterator(other.m_elements.begin()),
                      std::make_move_iterator(other.m_elements.end()));
    other.m_elements.clear();
}

CExportElement* CExportModel::GetElement(int index) const
{
    return index >= 0 && index < GetCount() ? m_elements[size_t(index)].get() : nullptr;
}

CExportElement* CExportModel::InsertElement(int index, const std::string& reference, int32_t kind)
{
    return InsertElement(index, std::make_unique<CExportElement>(reference, kind));
}

CExportElement* CExportModel::InsertElement(int index, std::unique_ptr<CExportElement> element)
{
    m_freshDuplicate = false;
    // An index out of range is clamped, not refused: with three elements, 10 appends and -1
    // inserts at the front.
    const int at = std::clamp(index, 0, GetCount());
    return m_elements.insert(m_elements.begin() + at, std::move(element))->get();
}

void CExportModel::RemoveElement(int index)
{
    if (index >= 0 && index < GetCount())
        m_elements.erase(m_elements.begin() + index);
}

void CExportModel::MoveUp(int index)
{
    if (index > 0 && index < GetCount())
        std::swap(m_elements[size_t(index)], m_elements[size_t(index) - 1]);
}

void CExportModel::MoveDown(int index)
{
    if (index >= 0 && index < GetCount() - 1)
        std::swap(m_elements[size_t(index)], m_elements[size_t(index) + 1]);
}

// The target is the element's final index, as the insertion happens after the removal: in A, B, C,
// D, moving 0 to 2 gives B, C, A, D.
void CExportModel::MoveElement(int from, int to)
{
    if (from < 0 || to < 0 || from >= GetCount() || to >= GetCount() || from == to)
        return;
    std::unique_ptr<CExportElement> moved = std::move(m_elements[size_t(from)]);
    m_elements.erase(m_elements.begin() + from);
    m_elements.insert(m_elements.begin() + to, std::move(moved));
}

// The insert, remove and move methods do not call this, so the flags can lag behind the elements
// until it runs.
void CExportModel::UpdateBlockFlags()
{
    m_employeeBlocks = 0;
    m_monthBlocks = 0;
    for (const auto& element : m_elements) {
        if (CExportElement::IsEmployeeBlock(element->GetKind()))
            m_employeeBlocks = 1;
        if (CExportElement::IsMonthBlock(element->GetKind()))
            m_monthBlocks = 1;
    }
}

// Elements that end with the old separator follow the change, compared in escaped form; those with
// another ending, such as a line end, keep it. The old form has to be taken before m_separator is
// overwritten.
void CExportModel::SetSeparator(char separator)
{
    const std::string before = EscapeChar(m_separator);
    const std::string after = EscapeChar(separator);
    for (const auto& element : m_elements) {
        if (element->GetEndSeparator() == before)
            element->SetEndSeparator(after);
    }
    m_separator = separator;
}

void CExportModel::SerializeElements(CChunkArchive& ar)
{
    int32_t count = GetCount();
    ar.XferIntAsShort(count);
    if (ar.IsStoring()) {
        for (const auto& element : m_elements)
            element->Serialize(ar);
        return;
    }
    // Reading replaces the list, so the present elements go before the stored ones are appended in
    // order.
    DeleteElements();
    ReadCountedChunks(
        ar, count, [] { return std::make_unique<CExportElement>(); },
        [this](std::unique_ptr<CExportElement> element) { m_elements.push_back(std::move(element)); });
}

bool CExportModel::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("EXMD", kModelVersion);
    const bool found = !ar.IsChunkMissing();
    const int version = ar.GetChunkVersion();
    // Storing takes the current layout whatever version is reported. A model read from the first
    // layout keeps the identifier it had before, normally the random one from the constructor.
    if (version < 2 && !ar.IsStoring()) {
        // The first models had one name and no identifier.
        std::string name;
        ar.XferString(name);
        m_name.SetText(name, 0, 0);
    } else {
        m_name.Serialize(ar);
        ar.XferString(m_identifier);
    }
    ar.XferIntAsByte(m_namesMode);
    ar.XferIntAsByte(m_quoteStrings);
    ar.XferChar(m_separator);
    // The elements must be transferred before UpdateBlockFlags below, which derives the flags from
    // them.
    SerializeElements(ar);
    ar.XferIntAsByte(m_supplied);
    ar.XferIntAsByte(m_format);
    ar.XferIntAsByte(m_employeeBlocks);
    ar.XferIntAsByte(m_monthBlocks);
    // The stored flags are only informative: the elements decide.
    UpdateBlockFlags();
    ar.XferString(m_fileNameCalc);
    ar.XferString(m_fileName);
    ar.XferIntAsShort(m_options);
    ar.EndChunk();
    return found;
}

/*
 * Turns the document's stored column references into list rows and back again. ColumnEntry maps a
 * reference to a text and a data number, and ColumnArray maps the number back to a reference; the
 * text is for display only. m_columns is the master list: after a change of its content,
 * RefillOffered rebuilds the offered keys and fields from the document and leaves out what
 * m_columns already uses. The settings are written back only in OnOK, and OnImportation runs the
 * dialog again until OnOK accepts or the user leaves.
 */
#include "duzazore/exchange/CImportDefinitionState.h"

#include <algorithm>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/ExportModelFile.h"
#include "duzazore/exchange/ImportDefinitionFile.h"
#include "platform/UiService.h"

namespace {

// The key columns in the order list 1053 offers them.
constexpr int kKeySpecials[] = {rub::kSpecialUniqueNumber, rub::kSpecialCurrentPeriod, rub::kSpecialYear};

bool IsKeyItem(const CRubrique& item)
{
    return std::find(std::begin(kKeySpecials), std::end(kKeySpecials), item.GetSpecialNumber()) !=
           std::end(kKeySpecials);
}

std::string ItemText(const CRubrique& item, rub::FieldId fieldId, const std::string& number)
{
    return number + '\t' + item.GetName(rub::FieldId(uint32_t(fieldId) | rub::kNameWithPrefix));
}

void Message(int number)
{
    platform::MessageBoxNumber(LangActiveTable(), number, {}, platform::Buttons::Ok, platform::Icon::Warning);
}

}  // namespace

CImportDefinitionState::CImportDefinitionState(CDuzazoreDoc& doc)
    : m_doc(doc)
{
    const CDuzazoreDoc::Settings& settings = doc.GetSettings();
    m_separator = settings.importSeparator;
    m_firstLine = settings.importFirstLine;
    m_rename = settings.importRenameFlag != 0;
    // m_dataItems is still false here, so data items are not offered at first; a stored column
    // that holds one is listed all the same.
    FillLists(settings.importColumns);
}

CImportDefinitionState::Entry CImportDefinitionState::ColumnEntry(const std::string& column) const
{
    // Tested first because this text is a marker, not an item reference to look up.
    if (column == kModeColumn)
        return {LangString(kStrMode), kModeData};
    rub::FieldId fieldId = 0;
    const CRubrique* item = column.empty() ? nullptr : m_doc.GetTable().FindByRef(column, fieldId);
    // An empty reference and one the table cannot resolve both become an ignored column, so
    // ColumnArray later gives an empty text for either.
    if (item == nullptr)
        return {LangString(kStrIgnored), kIgnoredData};
    // Whatever subfield the reference named, a key is reduced to its Valeur field, so a key item
    // has one data number: item 12 gives 0x2001000C.
    if (IsKeyItem(*item)) {
        const rub::FieldId value = rub::MakeFieldId(item->GetNumero(), rub::kValeur);
        return {ItemText(*item, value, std::to_string(item->GetNumero())), kKeyData | item->GetNumero()};
    }
    return {ItemText(*item, fieldId, item->GetFieldNum(rub::SubFieldOf(fieldId))), fieldId};
}

void CImportDefinitionState::FillLists(const std::vector<std::string>& columns)
{
    m_columns.clear();
    for (const std::string& column : columns)
        m_columns.push_back(ColumnEntry(column));
    RefillOffered();
}

void CImportDefinitionState::RefillOffered()
{
    const auto used = [this](int32_t data) {
        return std::any_of(m_columns.begin(), m_columns.end(),
                           [data](const Entry& column) { return column.data == data; });
    };
    m_keys.clear();
    CRubriqueTable& table = m_doc.GetTable();
    for (const int special : kKeySpecials) {
        const CRubrique* item = table.FindByNumber(table.GetSpecialField(special));
        if (item == nullptr)
            continue;
        // Going through ColumnEntry gives the key the same data number as a column built from a
        // stored reference, which the used() comparison relies on.
        Entry entry = ColumnEntry(item->GetIdent(rub::MakeFieldId(item->GetNumero(), rub::kValeur)));
        if (!used(entry.data))
            m_keys.push_back(std::move(entry));
    }
    if (!used(kModeData))
        m_keys.push_back({LangString(kStrMode), kModeData});
    m_fields.clear();
    // The data-only list comes second, after the other fields, and only while m_dataItems is set.
    for (const bool dataOnly : {false, true}) {
        if (dataOnly && !m_dataItems)
            break;
        for (auto& [text, fieldId] : m_doc.FillRubriqueFieldList(true, dataOnly)) {
            const CRubrique* item = table.FindByNumber(fieldId);
            if (item != nullptr && !IsKeyItem(*item) && !used(fieldId))
                m_fields.push_back({std::move(text), fieldId});
        }
    }
}

void CImportDefinitionState::ShowDataItems(bool on)
{
    m_dataItems = on;
    RefillOffered();
}

// Appends whatever row is passed, so the new column is the last row. The refill withdraws the
// entry from the offered lists; ignored columns are not offered there and can be added repeatedly.
int CImportDefinitionState::Insert(int, Entry entry)
{
    m_columns.push_back(std::move(entry));
    RefillOffered();
    return int(m_columns.size()) - 1;
}

int CImportDefinitionState::PutField(int fieldRow)
{
    if (fieldRow < 0 || fieldRow >= int(m_fields.size()))
        return -1;
    return Insert(-1, m_fields[size_t(fieldRow)]);
}

int CImportDefinitionState::PutKey(int keyRow)
{
    if (keyRow < 0 || keyRow >= int(m_keys.size()))
        return -1;
    return Insert(-1, m_keys[size_t(keyRow)]);
}

int CImportDefinitionState::Ignore()
{
    return Insert(-1, {LangString(kStrIgnored), kIgnoredData});
}

int CImportDefinitionState::Remove(int columnRow)
{
    if (columnRow < 0 || columnRow >= int(m_columns.size()))
        return -1;
    m_columns.erase(m_columns.begin() + columnRow);
    RefillOffered();
    // Selects the row that moved into the gap, or else the new last one: removing row 2 of three
    // gives 1, removing the only column gives -1.
    return std::min(columnRow, int(m_columns.size()) - 1);
}

int CImportDefinitionState::MoveUp(int columnRow)
{
    if (columnRow <= 0 || columnRow >= int(m_columns.size()))
        return columnRow;
    // A swap leaves the set of used columns as it was, so the offered lists need no refill.
    std::swap(m_columns[size_t(columnRow)], m_columns[size_t(columnRow - 1)]);
    return columnRow - 1;
}

int CImportDefinitionState::MoveDown(int columnRow)
{
    if (columnRow < 0 || columnRow + 1 >= int(m_columns.size()))
        return columnRow;
    std::swap(m_columns[size_t(columnRow)], m_columns[size_t(columnRow + 1)]);
    return columnRow + 1;
}

std::vector<std::string> CImportDefinitionState::ColumnArray() const
{
    std::vector<std::string> columns;
    for (const Entry& column : m_columns) {
        // The mode must be tested before the sign: its -5 is negative too and would otherwise come
        // out as an empty, ignored column.
        if (column.data == kModeData)
            columns.emplace_back(kModeColumn);
        else if (column.data < 0)
            columns.emplace_back();
        else
            columns.push_back(m_doc.GetTable().GetFieldRef(column.data & ~int32_t(rub::kNameWithPrefix)));
    }
    return columns;
}

bool CImportDefinitionState::OnOK()
{
    // Checked before any setting is written, so a refused first line such as 0 or 1000 leaves the
    // document as it was.
    if (m_firstLine < kMinFirstLine || m_firstLine > kMaxFirstLine) {
        Message(kMsgFirstLine);
        return false;
    }
    CDuzazoreDoc::Settings& settings = m_doc.GetSettings();
    settings.importColumns = ColumnArray();
    settings.importSeparator = m_separator;
    settings.importFirstLine = m_firstLine;
    settings.importRenameFlag = m_rename ? 1 : 0;
    m_doc.SetModifiedFlag(1);
    return true;
}

bool CImportDefinitionState::SaveTo(const std::string& path) const
{
    ImportDefinition definition;
    definition.separator = m_separator;
    definition.firstLine = m_firstLine;
    definition.columns = ColumnArray();
    return WriteImportDefinitionFile(path, definition);
}

bool CImportDefinitionState::LoadFrom(const std::string& path)
{
    ImportDefinition definition;
    switch (ReadImportDefinitionFile(path, definition)) {
    case ImportDefinitionRead::Read:
        break;
    case ImportDefinitionRead::Damaged:
        Message(kMsgDamaged);
        return false;
    case ImportDefinitionRead::NoDefinition:
        Message(kMsgNoDefinition);
        return false;
    }
    // The definition carries no rename flag, so m_rename keeps its value. The first line is taken
    // unchecked here; OnOK applies the range.
    m_separator = definition.separator;
    m_firstLine = definition.firstLine;
    FillLists(definition.columns);
    return true;
}

void CImportDefinitionState::SaveImportDefinition()
{
    platform::FileChoiceRequest request;
    request.save = true;
    request.title = LangString(kStrSaveTitle);
    request.filter = LangString(kStrSaveFilter);
    request.defaultExtension = "IFS6";
    request.initialFile = "import.ifs6";
    const std::optional<std::string> chosen = platform::ChooseFile(request);
    if (!chosen)
        return;
    platform::Ui().SetBusyCursor(true);
    SaveTo(LowerFileName(*chosen));
    platform::Ui().SetBusyCursor(false);
}

void CImportDefinitionState::LoadImportDefinition()
{
    platform::FileChoiceRequest request;
    request.title = LangString(kStrLoadTitle);
    request.filter = LangString(kStrLoadFilter);
    request.mustExist = true;
    if (const std::optional<std::string> chosen = platform::ChooseFile(request))
        LoadFrom(*chosen);
}

void OnImportation(CDuzazoreDoc& doc)
{
    // One state serves every round of the loop, so the user's edits survive a refused OK; an
    // answer other than kOk drops them.
    CImportDefinitionState state(doc);
    do {
        if (platform::Ui().RunDialog(CImportDefinitionState::kTemplate, state) != platform::kOk)
            return;
    } while (!state.OnOK());
}

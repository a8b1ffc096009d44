// The stream of a payroll file: the order of its top-level chunks, the chunks
// the document writes itself, and the conversions of older document versions.
#include <algorithm>
#include <ctime>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CEmplTab.h"
#include "duzazore/layout/CGraList.h"

namespace {

// Versions of the chunks the document writes.
constexpr int kVersVersion = 14;
// A reader gets these numbers back through GetChunkVersion and decides by them which fields to
// expect, so a change in what a chunk holds needs a higher number and a branch for the older ones.
constexpr int kSdocVersion = 8;
constexpr int kSdatVersion = 6;
constexpr int kSpreVersion = 2;
constexpr int kSjfrVersion = 2;

constexpr rub::FieldId kGroupNumber = rub::SpecialFieldId(rub::kSpecialGroupRef);
constexpr rub::FieldId kTaxTable = rub::SpecialFieldId(rub::kSpecialTaxTable);
constexpr rub::FieldId kNationality = rub::SpecialFieldId(rub::kSpecialNationality);
// Sub-fields copied from the group into employees of documents before
// version 13.
constexpr uint32_t kGroupCopySubFields = 3584;

// The entries of a "|"-separated list.
bool ListHolds(const std::string& list, const std::string& entry)
{
    size_t start = 0;
    // The <= lets the part after the last bar be seen, even an empty one. For "A|B" the parts
    // start at 0 and 2, and the next start, 4, ends the loop. Whole parts are compared, so "AB"
    // does not hold "A".
    while (start <= list.size()) {
        const size_t end = std::min(list.find('|', start), list.size());
        if (list.compare(start, end - start, entry) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

void RemoveFromList(std::string& list, const std::string& entry)
{
    std::string kept;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find('|', start), list.size());
        const std::string part = list.substr(start, end - start);
        // Drops each occurrence of the entry and also the empty parts: "A||B|A" without "A"
        // becomes "B".
        if (part != entry && !part.empty())
            kept += (kept.empty() ? "" : "|") + part;
        start = end + 1;
    }
    list = kept;
}

// Global values of the set itself, without the fall-back to its group or
// company.
constexpr int kOwnValue = -2;

// A missing number is NaN and a missing text is empty, so a stored zero counts as a value of its
// own and is not overwritten by CopyGlobalValue.
bool HasOwnValue(const CValueSet& set, rub::FieldId id, bool text)
{
    if (text) {
        std::string value;
        set.GetText(value, id, -1, kOwnValue);
        return !value.empty();
    }
    Fract64 value;
    set.GetValue(value, id, -1, kOwnValue);
    return !value.IsNaN();
}

// Fills gaps and never replaces a value the target has. The source is asked for its own value too,
// so what a group merely inherits from the company is not copied on to an employee.
void CopyGlobalValue(CValueSet& to, const CValueSet& from, rub::FieldId id, bool text)
{
    if (HasOwnValue(to, id, text))
        return;
    if (text) {
        std::string value;
        from.GetText(value, id, -1, kOwnValue);
        to.SetText(value, id, -1, 0);
    } else {
        Fract64 value;
        from.GetValue(value, id, -1, kOwnValue);
        to.SetValue(value, id, -1, 0);
    }
}

}  // namespace

// One function reads and writes, so the order of the calls is the file format and cannot be
// changed for one direction alone. In model mode the file is merged into the open document: items,
// tabs, payment definitions, presentations and export models are taken over, and the function
// returns before the employees' values and settings are touched.
bool CDuzazoreDoc::SerializeDocument(CChunkArchive& ar, bool modelMode, const std::string& sourcePath)
{
    const bool storing = ar.IsStoring();
    std::unique_ptr<CStringPoolSaveScope> scope;
    if (storing) {
        // The texts of the values must fit the file; otherwise nothing of the
        // document is written and the archive fails.
        scope = std::make_unique<CStringPoolSaveScope>();
        CollectStoredTexts(*scope);
        if (scope->Failed())
            return false;
    }
    std::string history;
    const int version = SerializeVersion(ar, modelMode, history);
    if (modelMode) {
        // The model's items are read into a table of their own, so the document's table stays as
        // it is until the update function has both to compare, together with the identifiers of
        // the tabs merged.
        CRubriqueTable modelTable;
        modelTable.Serialize(ar);
        std::string modelTabIds;
        SerializeTabs(ar, true, modelTabIds);
        if (ModelItemUpdate())
            ModelItemUpdate()(m_table, modelTable, modelTabIds, sourcePath);
        // The update may have changed the items, so the index is rebuilt before the payment
        // definitions are read against this table.
        m_table.BuildSpecialIndex();
        SerializePaymentDefs(ar, true);
        SerializePresentations(ar, true);
        CExportModelList fileModels;
        SerializeExportModels(ar, fileModels);
        MergeModelExportModels(fileModels);
        ShowModelNews(history);
        return true;
    }
    if (!storing) {
        // The values refer to the items: they go before the items are read
        // anew, since a load may run again into the same document.
        SetCurrentEmployeePeriod(-1, -1);
        // The current employee was reset just above because m_currentSet points into this list.
        // The head is set to null before EmployeeListChanged runs, so nothing can reach the
        // deleted sets through it.
        delete m_employees;
        m_employees = nullptr;
        EmployeeListChanged();
        delete m_groups;
        m_groups = nullptr;
        m_company->Clear(nullptr);
    }
    // The items come first: the payment definitions and the value sets that follow are given this
    // table.
    m_table.Serialize(ar);
    if (!storing) {
        m_table.ToggleDeductionSigns(version);
        m_table.BuildSpecialIndex();
    }
    std::string unused;
    SerializeTabs(ar, false, unused);
    SerializePaymentDefs(ar, false);
    SerializePresentations(ar, false);
    SerializeExportModels(ar, m_exportModels);
    // The texts go ahead of the value sets. A failure is remembered rather than returned at once,
    // so the remaining chunks are still gone through and the result is reported at the end.
    const bool textsStored = CStringPool::Get().Serialize(ar);
    m_company->Serialize(ar, &m_table, this, nullptr);
    CValueSet::SerializeList(ar, m_employees, &m_table, this, m_company.get());
    EmployeeListChanged();
    CValueSet::SerializeList(ar, m_groups, &m_table, this, m_company.get());
    // The conversions come last, since they need the items, the employees and the groups all in
    // place.
    SerializeSettings(ar);
    if (!storing)
        ConvertAfterRead(version);
    // When reading there is no scope, so the string pool alone decides. When storing, the scope is
    // asked again because it may have failed after the first check.
    return textsStored && !(scope && scope->Failed());
}

// Covers the same three sources as SerializeDocument writes: company, employees and groups. A
// further kind of value set has to be added in both places, or its texts would escape the check
// made before writing.
void CDuzazoreDoc::CollectStoredTexts(CStringPoolSaveScope& scope) const
{
    m_company->CollectTexts(scope);
    CValueSet::CollectListTexts(m_employees, scope);
    CValueSet::CollectListTexts(m_groups, scope);
}

int CDuzazoreDoc::SerializeVersion(CChunkArchive& ar, bool modelMode, std::string& history)
{
    ar.BeginChunk("VERS", kVersVersion);
    const int version = ar.GetChunkVersion();
    // The words give the version of the format, the three numbers after them that of the writing
    // program. The latter are read to stay in step with the stream and are not kept.
    int32_t words[3] = {};
    ar.XferIntAsShortValue(words[0], kFormatMajor);
    ar.XferIntAsShortValue(words[1], kFormatMinor);
    ar.XferIntAsShortValue(words[2], kFormatBuild);
    int32_t writer[3] = {};
    ar.XferIntAsShortValue(writer[0], kFormatMajor);
    ar.XferIntAsShortValue(writer[1], kFormatMinor);
    ar.XferIntAsShortValue(writer[2], kWriterBuild);
    // Filled beforehand because storing writes this variable; reading replaces its content.
    history = m_history;
    ar.XferString(history);
    ar.EndChunk();
    // With a model file the document keeps its own version and history. The model's history still
    // goes back to the caller, which shows it as news.
    if (!ar.IsStoring() && !modelMode) {
        m_fileVersion = {words[0], words[1], words[2]};
        m_history = history;
    }
    return version;
}

void CDuzazoreDoc::SerializeTabs(CChunkArchive& ar, bool modelMode, std::string& modelTabIds)
{
    // The lists are stored one after another without a mark of which is which, so the order of
    // m_tabs is part of the format. In model mode the identifiers are gathered in the same text
    // over all the lists.
    for (auto& head : m_tabs) {
        if (!modelMode) {
            SerializeEmplTabs(head, ar);
            continue;
        }
        std::unique_ptr<CEmplTab> modelHead;
        SerializeEmplTabs(modelHead, ar);
        MergeModelEmplTabs(head, modelHead.get(), modelTabIds);
    }
}

void CDuzazoreDoc::SerializePaymentDefs(CChunkArchive& ar, bool modelMode)
{
    if (!modelMode) {
        SerializeDTADefList(m_paymentDefs, ar, &m_table);
        return;
    }
    // Read into a separate list and then merged, so the document's own definitions are not
    // replaced wholesale.
    std::unique_ptr<CDTADef> modelList;
    SerializeDTADefList(modelList, ar, &m_table);
    MergeDTADefList(m_paymentDefs, std::move(modelList));
    // The tabs of the model were merged earlier in the same load, so the lists of flagged names
    // have to be made again.
    CollectFlaggedTabNames();
}

void CDuzazoreDoc::SerializePresentations(CChunkArchive& ar, bool modelMode)
{
    ar.BeginChunk("SPRE", kSpreVersion);
    const int version = ar.GetChunkVersion();
    // A model file's font and option stay in the model.
    LogFont modelFont;
    SerializeLogFont(ar, modelMode ? modelFont : m_font);
    int32_t option = m_presentationOption;
    ar.XferIntAsShort(option);
    if (!modelMode)
        m_presentationOption = option;
    int32_t ownCount = 0;
    int32_t count = 0;
    // Meant for storing: with 5 presentations of which 2 are model ones, 3 and 5 are written. When
    // reading, the transfers below replace both counts with those of the file.
    for (const auto& slot : m_presentations) {
        if (slot) {
            ++count;
            ownCount += slot->IsModel() ? 0 : 1;
        }
    }
    ar.XferIntAsShort(ownCount);
    ar.XferIntAsShort(count);
    if (ar.IsStoring()) {
        // Empty slots are not recorded. Presentations saved from slots 0, 3 and 7 come back in
        // slots 0, 1 and 2, which is why choices are remembered by identifier.
        for (const auto& slot : m_presentations) {
            if (slot)
                slot->Serialize(ar);
        }
        ar.EndChunk();
        return;
    }
    // A normal load empties all the slots. A model file clears the model presentations alone, and
    // the user's own stay where they are.
    for (auto& slot : m_presentations) {
        if (slot && (!modelMode || slot->IsModel()))
            slot.reset();
    }
    // The count comes from the file, so the loop also stops at the first archive error instead of
    // running on through a damaged chunk.
    for (int32_t i = 0; i < count && ar.GetError() == CChunkArchive::kErrNone; ++i) {
        auto list = std::make_unique<CGraList>();
        list->SetDocument(this);
        list->Serialize(ar);
        if (modelMode) {
            // Taken: the user-made presentations of the model file, or its
            // model ones when it has no other.
            if (list->IsModel() == (ownCount > 0))
                continue;
            // A user-made presentation of the model file becomes a model one here, so the next
            // model file clears it again instead of adding a second copy.
            list->SetModel(true);
            ReadModelPresentation(std::move(list), version);
            continue;
        }
        // With all slots taken the list is dropped, but only after it was read, so the stream
        // stays at the right place for the next one.
        const int free = FreePresentationSlot();
        if (free >= 0)
            m_presentations[size_t(free)] = std::move(list);
    }
    ar.EndChunk();
}

void CDuzazoreDoc::ReadModelPresentation(std::unique_ptr<CGraList> list, int version)
{
    // The version is that of the presentation chunk. From version 2 on a list goes straight to a
    // free slot, without a comparison of identifiers.
    if (version < 2) {
        // Older model files reused identifiers of the users' presentations.
        static const std::string kRetired = "RX5OPTYM";
        if (list->GetIdent() == kRetired)
            return;
        for (const auto& other : m_presentations) {
            if (!other || other->GetIdent() != list->GetIdent())
                continue;
            // Same identifier and same content means the presentation is already there. With
            // different content both are kept, and the new one gets a random identifier so that a
            // search by identifier can tell them apart.
            if (other->IsSameContent(*list))
                return;
            std::string ident;
            MakeRandomIdent(ident);
            list->SetIdent(ident);
            break;
        }
    }
    const int free = FreePresentationSlot();
    if (free >= 0)
        m_presentations[size_t(free)] = std::move(list);
}

int CDuzazoreDoc::FreePresentationSlot() const
{
    for (int slot = 0; slot < kPresentationSlots; ++slot) {
        if (!m_presentations[size_t(slot)])
            return slot;
    }
    return -1;
}

void CDuzazoreDoc::SerializeExportModels(CChunkArchive& ar, CExportModelList& models)
{
    models.Serialize(ar);
}

// Works in two passes. The first takes the supplied models out of the document and carries the
// user's choices over to their successors in the file; the second moves the file's models in.
// Models the user made stay, and a supplied model without a successor disappears.
void CDuzazoreDoc::MergeModelExportModels(CExportModelList& fileModels)
{
    // From the end, because Release(i) takes a model out and would shift those not yet visited if
    // the loop ran forward.
    for (int i = m_exportModels.GetCount() - 1; i >= 0; --i) {
        const CExportModel* own = m_exportModels.GetModel(i);
        if (!own->IsSupplied())
            continue;
        std::unique_ptr<CExportModel> old = m_exportModels.Release(i);
        for (int j = 0; j < fileModels.GetCount(); ++j) {
            CExportModel* model = fileModels.GetModel(j);
            if (model->GetIdentifier() != old->GetIdentifier())
                continue;
            // The user's own choices survive the update of a supplied model.
            const int32_t changed = old->GetOptions();
            // Starts from the old options and settles three choices in the same way. If the user
            // changed the separator and the new model now has that same separator, the mark is
            // cleared; if it differs, the user's separator is put into the new model and the mark
            // stays. Quotes and names mode follow alike.
            int32_t options = changed;
            if ((changed & CExportModel::kOptionQuotesChanged) != 0 &&
                old->GetQuoteStrings() == model->GetQuoteStrings())
                options &= ~CExportModel::kOptionQuotesChanged;
            else if ((changed & CExportModel::kOptionQuotesChanged) != 0)
                model->SetQuoteStrings(old->GetQuoteStrings());
            if ((changed & CExportModel::kOptionNamesModeChanged) != 0 &&
                old->GetNamesMode() == model->GetNamesMode())
                options &= ~CExportModel::kOptionNamesModeChanged;
            else if ((changed & CExportModel::kOptionNamesModeChanged) != 0)
                model->SetNamesMode(old->GetNamesMode());
            if ((changed & CExportModel::kOptionSeparatorChanged) != 0 &&
                old->GetSeparator() == model->GetSeparator())
                options &= ~CExportModel::kOptionSeparatorChanged;
            else if ((changed & CExportModel::kOptionSeparatorChanged) != 0)
                model->SetSeparator(old->GetSeparator());
            model->SetFileName(old->GetFileName());
            model->SetOptions(options);
        }
    }
    while (fileModels.GetCount() > 0) {
        std::unique_ptr<CExportModel> model = fileModels.Release(0);
        // Has to be read before the next line marks the model as supplied, or replace would always
        // be false.
        const bool replace = !model->IsSupplied();
        model->SetSupplied(true);
        m_exportModels.AddModel(std::move(model), replace);
    }
}

void CDuzazoreDoc::SerializeSettings(CChunkArchive& ar)
{
    const int docVersion = SerializeDocSettings(ar);
    SerializeDataSettings(ar);
    // For these older versions the presentations are read at this point of the stream. The slots
    // are emptied first, so what is read here takes the place of presentations read before.
    if (!ar.IsStoring() && docVersion < 2)
        SerializePresentations(ar, false);
    m_taxTables.Serialize(ar);
    m_periods.Serialize(ar);
    SerializeHolidaysAndFunds(ar);
}

// The list belongs to several installations, and each adds or removes its own entry alone. With
// "A|B" stored, installation C switching the option on gives "A|B|C"; switching it off again gives
// "A|B". Without an identification the list is left as it is.
void CDuzazoreDoc::AlignAlwaysSaveList()
{
    const std::string& me = CDocumentContext::Get().installation[0];
    if (me.empty())
        return;
    std::string& list = m_settings.alwaysSaveList;
    const bool listed = ListHolds(list, me);
    if (m_settings.alwaysSave && !listed)
        list += (list.empty() ? "" : "|") + me;
    else if (!m_settings.alwaysSave && listed)
        RemoveFromList(list, me);
}

int CDuzazoreDoc::SerializeDocSettings(CChunkArchive& ar)
{
    const CDocumentContext& app = CDocumentContext::Get();
    const bool storing = ar.IsStoring();
    Settings& s = m_settings;
    ar.BeginChunk("SDOC", kSdocVersion);
    const int v = ar.GetChunkVersion();
    // Done before the transfers, so that the stamp and the list written are those of this save.
    if (storing) {
        m_lastSaveTexts = app.installation;
        m_lastSaveTime = int32_t(std::time(nullptr));
        AlignAlwaysSaveList();
    }
    // No count is written, so the number of texts is part of the format.
    for (std::string& text : m_lastSaveTexts)
        ar.XferString(text);
    ar.XferInt(m_lastSaveTime);
    std::string path;
    // When reading, the stored path ends in the local variable and is dropped: the document keeps
    // the path it was opened from.
    ar.XferStringValue(path, m_pathName);
    ar.XferIntAsShort(s.propertiesCount);
    ar.XferIntAsByte(m_suiteMark);
    ar.XferString(s.alwaysSaveList);
    // A local copy, because a year read has to go through SetYear and must not be put into the
    // member directly.
    int32_t year = m_year;
    // A file cut before its year (opened from the recovery with what was
    // read) keeps the year the document had: a year read is checked.
    const bool yearHeld = storing || !ar.AtChunkEnd();
    ar.XferIntAsShort(year);
    ar.XferString(m_passwords[kPasswordConsultation]);
    ar.XferString(m_passwords[kPasswordModification]);
    // Up to version 3 there was no password for the complete mode, so the one for modification
    // takes its place.
    if (v > 3)
        ar.XferString(m_passwords[kPasswordComplete]);
    else
        m_passwords[kPasswordComplete] = m_passwords[kPasswordModification];
    ar.XferString(s.lastPosting);
    ar.XferIntAsShort(s.docSetting);
    ar.XferIntAsByte(s.accountingLink);
    ar.XferDWord(s.accountingStamp);
    ar.XferIntAsByte(s.insuranceOption1);
    ar.XferIntAsByte(s.acBaseFlag);
    ar.XferIntAsByte(s.professionalBaseFlag);
    ar.XferIntAsByte(s.definitionsShown);
    ar.XferString(s.currentPresentation);
    ar.XferString(s.printPresentation);
    ar.XferIntAsByte(s.insuranceOption2);
    ar.EndChunk();
    if (storing)
        return v;
    if (yearHeld)
        SetYear(year);
    // The mark in the file is read for its place in the stream and then replaced by the mode the
    // program runs in, from which the extension follows.
    m_suiteMark = app.suiteMode ? 1 : 0;
    m_extension = m_suiteMark != 0 ? ".sal6-vk" : app.extension;
    // The option is not stored as a flag: it is on when the list holds this installation, so one
    // file can behave differently on two of them.
    s.alwaysSave = !app.installation[0].empty() && ListHolds(s.alwaysSaveList, app.installation[0]);
    return v;
}

void CDuzazoreDoc::SerializeDataSettings(CChunkArchive& ar)
{
    const bool storing = ar.IsStoring();
    Settings& s = m_settings;
    ar.BeginChunk("SDAT", kSdatVersion);
    const int v = ar.GetChunkVersion();
    ar.XferIntAsByte(s.dataFlag);
    // Two texts no longer used are read and dropped, so that the fields after them are found at
    // the right place.
    if (v < 2) {
        std::string dropped;
        ar.XferString(dropped);
        ar.XferString(dropped);
    }
    ar.XferIntAsShort(s.dataSetting);
    ar.XferStringArray(m_hoursCategories);
    // Before version 3 the entries had no identifier. Each gets a random one in front, so "Night"
    // becomes the identifier, a colon and "Night".
    if (!storing && v < 3) {
        for (std::string& entry : m_hoursCategories) {
            std::string ident;
            MakeRandomIdent(ident);
            entry = ident + ":" + entry;
        }
    }
    ar.XferString(s.postingText);
    std::string transfer;
    ar.XferStringValue(transfer, GetTransferSettings());
    if (!storing) {
        // The settings have to be in place before the channel is opened. When storing, neither
        // step runs.
        SetTransferSettings(transfer);
        OpenTransferChannel();
    }
    // Version 5 alone has this extra text; it is read to reach the list that follows.
    if (v == 5) {
        std::string dropped;
        ar.XferStringValue(dropped, std::string());
    }
    int32_t count = int32_t(m_watched.size());
    ar.XferIntAsByte(count);
    std::vector<uint16_t> watched;
    // The entries above kMaxWatched are still transferred, though not kept: a file with two more
    // than the limit has both read and dropped, which leaves the chunk at its proper end.
    for (int32_t i = 0; i < count; ++i) {
        if (i < kMaxWatched) {
            uint32_t number = storing ? m_watched[size_t(i)] : 0;
            ar.XferUIntAsWord(number);
            watched.push_back(uint16_t(number));
        } else {
            int32_t dropped = 0;
            ar.XferIntAsShort(dropped);
        }
    }
    ar.EndChunk();
    if (!storing)
        SetWatchedList(std::move(watched));
}

// The version of this chunk is not looked at, so its fields are expected in every file in this
// order, the sickness funds before the LPP ones.
void CDuzazoreDoc::SerializeHolidaysAndFunds(CChunkArchive& ar)
{
    Settings& s = m_settings;
    ar.BeginChunk("SJFR", kSjfrVersion);
    m_holidays.Serialize(ar);
    ar.XferFract64(s.companyAmount);
    ar.XferDWord(s.paymentSetting1);
    ar.XferDWord(s.paymentSetting2);
    m_funds[kFundsSickness].Serialize(ar);
    m_funds[kFundsLpp].Serialize(ar);
    ar.XferString(s.importLastFile);
    ar.XferIntAsShort(s.importSeparator);
    ar.XferIntAsShort(s.importFirstLine);
    ar.XferStringArray(s.importColumns);
    ar.XferIntAsByte(s.importRenameFlag);
    ar.EndChunk();
}

// The version is that of the VERS chunk. The group for ungrouped employees has to exist before the
// employees are linked, and the links before group fields can be copied. The recalculation and the
// carry-over are merely noted in flags here.
void CDuzazoreDoc::ConvertAfterRead(int version)
{
    m_needsFullRecalc = version < 6;
    if (version < 11)
        CopyGroupNumbersDown();
    EnsureUngroupedGroup();
    LinkEmployeesToGroups();
    if (version < 13)
        CopyGroupFieldsToEmployees();
    m_needsGroupCarryOver = version < 14;
}

void CDuzazoreDoc::CopyGroupNumbersDown()
{
    // The groups come first because CopyGlobalValue takes nothing but a source's own values: a
    // company number reaches an employee by way of the group.
    for (CValueSet* group = m_groups; group; group = group->GetNext())
        CopyGlobalValue(*group, *m_company, kGroupNumber, false);
    for (CValueSet* employee = m_employees; employee; employee = employee->GetNext()) {
        if (employee->GetGroupSet() != nullptr)
            CopyGlobalValue(*employee, *employee->GetGroupSet(), kGroupNumber, false);
    }
}

void CDuzazoreDoc::CopyGroupFieldsToEmployees()
{
    std::vector<rub::FieldId> fields;
    CRubrique* cursor = nullptr;
    rub::FieldId id = 0;
    // The fields are gathered once, ahead of the employees, since the list depends on the items
    // alone. The cursor and id carry the position from call to call until 0 ends it.
    while (m_table.EnumRubriqueFields(cursor, id, rub::kIndemnite | rub::kDeduction, kGroupCopySubFields) !=
           0)
        fields.push_back(id);
    for (CValueSet* employee = m_employees; employee; employee = employee->GetNext()) {
        const CValueSet* group = employee->GetGroupSet();
        if (group == nullptr)
            continue;
        // Tax table and nationality are texts, the gathered fields numbers; hence the different
        // last argument, which also decides what counts as missing.
        CopyGlobalValue(*employee, *group, kTaxTable, true);
        CopyGlobalValue(*employee, *group, kNationality, true);
        for (rub::FieldId field : fields)
            CopyGlobalValue(*employee, *group, field, false);
    }
}

void CDuzazoreDoc::LinkEmployeesToGroups()
{
    CValueSet::AttachListToGroups(m_employees, m_groups);
}

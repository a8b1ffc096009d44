/*
 * Keeps the payment definitions as a chain in which each one owns the next, evaluates their
 * calculations for one employee and period, and stores them in archive chunks. Append, Unlink and
 * the merge move the owning pointers themselves, so a definition belongs to one list at a time.
 * The id ties the parts together: its highest bit goes into the default paid marker, and
 * GetMarkerBit turns the marker's number back into that bit. The id and the table must therefore
 * be set before a default marker is built.
 */
#include "duzazore/document/CDTADef.h"

#include <utility>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/document/CountedChunks.h"

namespace {

constexpr int kDefVersion = 3;
constexpr int kListVersion = 1;
// Ids that a model file may bring as they are.
constexpr uint32_t kHighestModelId = 65535;

// Number of the highest bit set, -1 for 0.
int HighestBit(uint32_t v)
{
    // Counts the shifts until v is empty: 256 takes nine, which leads from -1 to 8.
    int bit = -1;
    for (; v != 0; v >>= 1)
        ++bit;
    return bit;
}

}  // namespace

CDTADef::CDTADef()
{
    MakeRandomIdent(m_identifier);
}

CDTADef::~CDTADef()
{
    // Unhooks one definition per round, so each is destroyed with an empty m_next. Left to the
    // members, destruction would nest one call per definition and could exhaust the stack on a
    // long list.
    std::unique_ptr<CDTADef> rest = std::move(m_next);
    while (rest)
        rest = std::move(rest->m_next);
}

std::unique_ptr<CDTADef> CDTADef::TakeHead(std::unique_ptr<CDTADef>& head)
{
    std::unique_ptr<CDTADef> taken = std::move(head);
    // The rest has to leave the detached definition here, or destroying that one would take the
    // remaining list along.
    if (taken)
        head = std::move(taken->m_next);
    return taken;
}

CDTADef* CDTADef::Append(std::unique_ptr<CDTADef>& head, std::unique_ptr<CDTADef> def)
{
    // The default is derived from m_id, so the caller sets the id first. def must not be null.
    if (def->m_calcs[kMarker].IsEmpty())
        def->SetDefaultMarker();
    // Walking the owning pointers instead of the definitions spares a separate case for the empty
    // list.
    std::unique_ptr<CDTADef>* link = &head;
    while (*link)
        link = &(*link)->m_next;
    *link = std::move(def);
    return link->get();
}

std::unique_ptr<CDTADef> CDTADef::Unlink(std::unique_ptr<CDTADef>& head, CDTADef* def)
{
    for (std::unique_ptr<CDTADef>* link = &head; *link; link = &(*link)->m_next) {
        // *link is the pointer that owns def, be it the head or a predecessor's m_next, so
        // TakeHead also closes a gap in the middle.
        if (link->get() == def)
            return TakeHead(*link);
    }
    return nullptr;
}

CDTADef* CDTADef::FindByIdentifier(CDTADef* head, const std::string& identifier)
{
    for (CDTADef* def = head; def; def = def->GetNext()) {
        if (def->m_identifier == identifier)
            return def;
    }
    return nullptr;
}

void CDTADef::CopyFrom(const CDTADef& source, bool full)
{
    m_name = source.m_name;
    m_fromModel = source.m_fromModel;
    // Comes before the calculations, because their copying is given this table.
    m_table = source.m_table;
    for (int e = 0; e < kElements; ++e) {
        // The marker goes with the bit in m_id: without full, this definition keeps its own id and
        // so its own marker.
        if (e != kMarker)
            m_calcs[e].CopyFrom(source.m_calcs[e], m_table);
    }
    m_regroup = source.m_regroup;
    m_salaryPayment = source.m_salaryPayment;
    if (full) {
        m_identifier = source.m_identifier;
        m_calcs[kMarker].CopyFrom(source.m_calcs[kMarker], m_table);
        m_id = source.m_id;
    }
}

std::string CDTADef::GetText(Element e, CValueSet* set, int period)
{
    Fract64 number;
    std::string text;
    EvaluateCalcToText(m_calcs[e].GetText(), set, number, text, period, nullptr, 0, false);
    // The addresses and the communication keep their lines: the records
    // split them into their fields. Names and towns are one line, ended by
    // any line end; the other elements end at the first CR LF.
    size_t end = std::string::npos;
    switch (e) {
    case kPayerAddress:
    case kPayeeAddress:
    case kCommunication:
        break;
    case kPayerName:
    case kPayeeName:
    case kBankName:
    case kPayerTown:
    case kPayeeTown:
    case kBankTown:
        end = text.find_first_of("\r\n");
        break;
    default:
        end = text.find("\r\n");
        break;
    }
    if (end != std::string::npos)
        text.erase(end);
    return text;
}

Fract64 CDTADef::GetAmount(CValueSet* set, int period)
{
    Fract64 number;
    std::string text;
    m_calcs[kAmount].Evaluate(number, text, period, set, nullptr, 0, 0, true);
    return number;
}

uint32_t CDTADef::GetMarkerBit(CValueSet* set, int period)
{
    Fract64 number;
    std::string text;
    m_calcs[kMarker].Evaluate(number, text, period, set, nullptr, 0, 0, true);
    int32_t marker = 0;
    // An empty, zero or negative result leaves 0, which yields bit 0.
    if (!IsCalcEmpty(number) && number > Fract64(0))
        marker = static_cast<int32_t>(number);
    // The modulus keeps the shift below 32, from where it would be undefined: a marker of 40 gives
    // 1 << 8 = 256, the same as 8.
    return uint32_t(1) << (uint32_t(marker) % 32);
}

bool CDTADef::IsSelected(CValueSet* set, int period)
{
    Fract64 number;
    std::string text;
    m_calcs[kFilter].Evaluate(number, text, period, set, nullptr, 0, 0, true);
    // The comparison with 0 alone decides; an empty result gets no test of its own, unlike in
    // GetMarkerBit.
    return number != Fract64(0);
}

void CDTADef::SetDefaultMarker()
{
    // An id of 1024 appends 10, which GetMarkerBit turns back into 1 << 10 = 1024.
    const std::string source = LangString(kMarkerCommentString) + std::to_string(HighestBit(m_id));
    std::string tokens;
    int errorPos = -1;
    CompileCalc(nullptr, m_table, source, tokens, errorPos);
    m_calcs[kMarker].SetText(tokens, m_table);
}

bool CDTADef::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("CDTA", kDefVersion);
    const bool found = !ar.IsChunkMissing();
    const int version = ar.GetChunkVersion();
    m_name.Serialize(ar);
    ar.XferIntAsByte(m_fromModel);
    ar.XferString(m_identifier);
    // These elements are stored in enum order, so reordering them changes the file layout. The
    // communication precedes the amount in the enum but is stored near the end, because chunks
    // below version 3 lack it.
    for (int e = kPayerClearing; e <= kBankTown; ++e)
        m_calcs[e].Serialize(ar);
    m_calcs[kAmount].Serialize(ar);
    ar.XferDWord(m_id);
    m_calcs[kMarker].Serialize(ar);
    m_calcs[kFilter].Serialize(ar);
    ar.XferIntAsByte(m_regroup);
    if (version >= 3) {
        m_calcs[kCommunication].Serialize(ar);
        ar.XferIntAsByte(m_salaryPayment);
    } else if (!ar.IsStoring()) {
        // Older chunks hold neither value; setting both keeps a reused definition from retaining
        // its former ones.
        m_calcs[kCommunication].SetText(std::string(), m_table);
        m_salaryPayment = 1;
        // m_id has been read by now, as the default marker needs it. An empty marker from version
        // 2 stays empty.
        if (version < 2 && m_calcs[kMarker].IsEmpty())
            SetDefaultMarker();
    }
    ar.EndChunk();
    return found;
}

int CountDTADefs(const CDTADef* first)
{
    int count = 0;
    for (const CDTADef* def = first; def; def = def->GetNext())
        ++count;
    return count;
}

uint32_t GetFreePaymentDefId(const CDTADef* first)
{
    uint32_t used = 0;
    for (const CDTADef* def = first; def; def = def->GetNext())
        used |= def->GetId();
    // With 256 and 1024 in use the result is 512. Shifting bit 31 out gives 0, which ends the
    // loop.
    for (uint32_t bit = kFirstPaymentDefId; bit != 0; bit <<= 1) {
        if ((used & bit) == 0)
            return bit;
    }
    return 0;
}

void SerializeDTADefList(std::unique_ptr<CDTADef>& head, CChunkArchive& ar, CRubriqueTable* table)
{
    ar.BeginChunk("LDTA", kListVersion);
    if (ar.IsStoring()) {
        int32_t count = CountDTADefs(head.get());
        ar.XferIntAsShort(count);
        for (CDTADef* def = head.get(); def; def = def->GetNext())
            def->Serialize(ar);
    } else {
        // The former list goes first, since tail starts on an empty head.
        head.reset();
        int32_t count = 0;
        ar.XferIntAsShort(count);
        std::unique_ptr<CDTADef>* tail = &head;
        ReadCountedChunks(
            ar, count,
            [table] {
                auto def = std::make_unique<CDTADef>();
                // Set before the chunk is read, because Serialize passes the table on when it
                // fills in values for old versions.
                def->m_table = table;
                return def;
            },
            [&tail](std::unique_ptr<CDTADef> def) {
                *tail = std::move(def);
                // Linking at the tail keeps the stored order without walking the list; as Append
                // is not used, an empty marker stays as it was read.
                tail = &(*tail)->m_next;
            });
    }
    ar.EndChunk();
}

void MergeDTADefList(std::unique_ptr<CDTADef>& head, std::unique_ptr<CDTADef> modelList)
{
    // Setting the document's own list aside empties head, so the model's definitions come first.
    std::unique_ptr<CDTADef> former = std::move(head);
    uint32_t previousId = 0;
    for (bool first = true; modelList; first = false) {
        std::unique_ptr<CDTADef> def = CDTADef::TakeHead(modelList);
        def->m_fromModel = 1;
        // Ids 0, 0, 4, 0 become 1, 2, 4, 8, as previousId holds the id after its correction. This
        // precedes Append, which may build the marker from the id.
        if (def->m_id == 0 || def->m_id > kHighestModelId)
            def->m_id = first ? 1 : previousId << 1;
        previousId = def->m_id;
        CDTADef::Append(head, std::move(def));
    }
    while (former) {
        std::unique_ptr<CDTADef> def = CDTADef::TakeHead(former);
        // head also holds the document's own definitions moved so far, so of several with the same
        // identifier only the first stays.
        if (CDTADef::FindByIdentifier(head.get(), def->m_identifier) != nullptr)
            continue;  // the model's definition replaces it
        def->m_fromModel = 0;
        CDTADef::Append(head, std::move(def));
    }
}

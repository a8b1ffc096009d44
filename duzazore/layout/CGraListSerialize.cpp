// Stored forms of a presentation: chunk "LGRA" and the record of older
// documents.
#include <memory>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/layout/CGraList.h"

// Reads and writes a presentation in the chunk form and reads the older record, filling the same
// members from both. Serialize serves both directions with one sequence of calls, so their order
// and widths are the stored format; ReadOldFormat has its own order and drops values it doesn't
// keep. Both share ReadBands for the boundaries and end a load with FinishRead, once the objects
// and settings are in place.
template <typename ReadValue> void CGraList::ReadBands(int32_t count, ReadValue read)
{
    // Boundaries beyond the five that exist are read past, so that the data
    // after them stays in step.
    for (int32_t i = 0; i < count; ++i) {
        const int32_t boundary = read();
        if (i < kBands)
            m_bands[size_t(i)] = boundary;
    }
}

void CGraList::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("LGRA", 4);
    const bool loading = !ar.IsStoring();
    m_name.Serialize(ar);
    m_comment.Serialize(ar);
    SerializeLogFont(ar, m_font);
    ar.XferIntAsShort(m_listWidth);
    ar.XferIntAsByte(m_forPrinter);
    for (int32_t* v :
         {&m_pageWidth, &m_pageHeight, &m_marginLeft, &m_marginRight, &m_marginTop, &m_marginBottom})
        ar.XferIntAsShort(*v);
    ar.XferInt(m_flags);
    ar.XferIntAsShort(m_columns);
    ar.XferIntAsByte(m_gridOn);
    ar.XferIntAsShort(m_gridX);
    ar.XferIntAsShort(m_gridY);
    // Two stored shorts without a member behind them; they have to stay so that the following
    // values keep their place.
    int32_t unused = -1;
    ar.XferIntAsShortValue(unused, -1);
    ar.XferIntAsShortValue(unused, -1);
    // Stored as kBands; when loading, the count from the data replaces it. A smaller count leaves
    // the remaining boundaries at their present values.
    int32_t bandCount = kBands;
    ar.XferIntAsShort(bandCount);
    if (loading) {
        ReadBands(bandCount, [&ar] {
            int32_t v = 0;
            ar.XferIntAsShort(v);
            return v;
        });
    } else {
        for (int32_t& boundary : m_bands)
            ar.XferIntAsShort(boundary);
    }
    int32_t count = int32_t(m_objects.size());
    ar.XferIntAsShort(count);
    if (loading) {
        // A negative count is treated as 0, and the settings after the objects are still read.
        if (!ar.Check(count >= 0))
            count = 0;
        for (int32_t i = 0; i < count; ++i) {
            auto object = std::make_unique<CGraObject>();
            // Document and owner are set before the object is read, so that it has both while
            // reading.
            object->SetDocument(m_document);
            object->SetOwner(this);
            // A missing object: the chunk holds fewer objects than its count
            // says.
            if (!ar.Check(object->Serialize(ar) && ar.GetError() == 0))
                break;
            AddObject(std::move(object));
        }
    } else {
        for (const auto& object : m_objects)
            object->Serialize(ar);
    }
    ar.XferString(m_ident);
    ar.XferIntAsByte(m_year);
    ar.XferIntAsByte(m_quarter);
    ar.XferIntAsByte(m_kind);
    ar.XferString(m_splitCalc);
    ar.XferString(m_chainedIdent);
    ar.XferIntAsByte(m_model);
    ar.XferString(m_initCalc);
    ar.EndChunk();
    if (loading)
        FinishRead();
}

// The bare reads discard values that aren't kept but must be consumed, or the rest would be read
// from the wrong position.
void CGraList::ReadOldFormat(COldArchive& ar)
{
    const uint16_t version = ar.ReadWord();
    m_name.SerializeOld(ar, false);
    m_comment.SerializeOld(ar, version < 3);
    ar.ReadWord();
    ReadOldLogFont(ar, m_font, 1);
    m_listWidth = ar.ReadShort();
    ar.ReadWord();
    const int16_t pairs = ar.ReadShort();
    // Stops at the first error, so a damaged count can't keep the loop going past the end of the
    // data.
    for (int i = 0; i < pairs && !ar.HasError(); ++i) {
        ar.ReadWord();
        ar.ReadWord();
    }
    ar.ReadWord();
    ar.ReadWord();
    for (int i = 0; i < 3; ++i)
        ar.ReadDWord();
    for (int i = 0; i < 3; ++i)
        ar.ReadWord();
    for (int32_t* v : {&m_forPrinter, &m_year, &m_quarter, &m_kind})
        *v = ar.ReadWord();
    for (int32_t* v :
         {&m_pageWidth, &m_pageHeight, &m_marginLeft, &m_marginRight, &m_marginTop, &m_marginBottom})
        *v = ar.ReadShort();
    m_flags = int32_t(ar.ReadDWord());
    m_columns = ar.ReadShort();
    m_gridOn = ar.ReadWord();
    m_gridX = ar.ReadShort();
    m_gridY = ar.ReadShort();
    ar.ReadWord();
    ar.ReadWord();
    // The count is an argument and thus read before ReadBands fetches the first boundary.
    ReadBands(ar.ReadShort(), [&ar] { return int32_t(ar.ReadShort()); });
    const int16_t count = ar.ReadShort();
    // Marks the record as failed, which also keeps the loop below from starting.
    if (count < 0)
        ar.Fail();
    for (int i = 0; i < count && !ar.HasError(); ++i) {
        auto object = std::make_unique<CGraObject>();
        object->SetDocument(m_document);
        object->SetOwner(this);
        object->ReadOldFormat(ar);
        if (ar.HasError())
            break;  // cut short: the object is incomplete
        AddObject(std::move(object));
    }
    // Runs after an error too, so the objects read completely up to then get the same finish.
    FinishRead();
}

// Passes the raw member through SetForPrinter, where any non-zero value counts as true, then
// checks the kind. In the chunk the kind comes after the objects, so this can't run earlier.
void CGraList::FinishRead()
{
    SetForPrinter(m_forPrinter != 0);
    CheckKind();
}

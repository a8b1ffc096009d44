/*
 * Transfers an export element to or from an archive with one sequence of calls, whose order is
 * therefore the stored layout in both directions.
 */
#include "duzazore/document/CExportElement.h"

#include "duzazore/core/CChunkArchive.h"

bool CExportElement::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("EXEL", 3);
    const bool found = !ar.IsChunkMissing();
    ar.XferString(m_reference);
    ar.XferIntAsShort(m_kind);
    m_title.Serialize(ar);
    ar.XferString(m_endSeparator);
    ar.XferIntAsShort(m_fixedLength);
    ar.XferString(m_calculation);
    ar.XferIntAsByte(m_alignment);
    ar.EndChunk();
    return found;
}

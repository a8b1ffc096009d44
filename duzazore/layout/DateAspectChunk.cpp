/*
 * Moves the six stored values of a date format through the chunk archive, or reads them from the
 * older record in the same order.
 */
#include "duzazore/layout/DateAspectChunk.h"

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CDateAspect.h"
#include "duzazore/core/COldArchive.h"

void SerializeDateFormat(CChunkArchive& ar, CDateAspect& format)
{
    ar.BeginChunk("DASP", 1);
    for (int32_t* v :
         {&format.part1, &format.separator1, &format.part2, &format.separator2, &format.part3, &format.limit})
        ar.XferIntAsShort(*v);
    ar.EndChunk();
}

void ReadOldDateFormat(COldArchive& ar, CDateAspect& format)
{
    ar.ReadWord();
    format.part1 = ar.ReadWord();
    // Only the low byte is the separator: a word 0x122F gives 0x2F.
    format.separator1 = ar.ReadWord() & 0xFF;
    format.part2 = ar.ReadWord();
    format.separator2 = ar.ReadWord() & 0xFF;
    format.part3 = ar.ReadWord();
    format.limit = ar.ReadWord();
}

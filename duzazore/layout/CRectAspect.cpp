/*
 * Moves a rectangle aspect to and from storage, as a chunk through one archive or from the older
 * plain record, with the same field order in both.
 */
#include "duzazore/layout/CRectAspect.h"

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/COldArchive.h"

void SerializeAspect(CChunkArchive& ar, CRectAspect& aspect)
{
    ar.BeginChunk("RASP", 1);
    // The order of both lists is the stored format: changing it would misread existing chunks.
    for (int32_t* size : {&aspect.left, &aspect.right, &aspect.top, &aspect.bottom, &aspect.radius})
        ar.XferIntAsShort(*size);
    for (uint32_t* value :
         {&aspect.borderColor, &aspect.backgroundColor, &aspect.contentColor, &aspect.flags})
        ar.XferDWord(*value);
    ar.EndChunk();
}

void ReadOldAspect(COldArchive& ar, CRectAspect& aspect)
{
    // The version is not used, but it must be consumed for the sizes to be read from their place.
    ar.ReadWord();
    for (int32_t* size : {&aspect.left, &aspect.right, &aspect.top, &aspect.bottom, &aspect.radius})
        *size = ar.ReadShort();
    for (uint32_t* value :
         {&aspect.borderColor, &aspect.backgroundColor, &aspect.contentColor, &aspect.flags})
        *value = ar.ReadDWord();
}

#pragma once
// The stored forms of a presentation object's date format (CDateAspect): the
// first six values; the year and quarter scope are filled at evaluation.
struct CDateAspect;
class CChunkArchive;
class COldArchive;

// Writes or reads chunk "DASP" version 1: six 16-bit values.
void SerializeDateFormat(CChunkArchive& ar, CDateAspect& format);
// Reads the record of an older document: a version word (ignored), then six
// words of which the separators keep their low byte.
void ReadOldDateFormat(COldArchive& ar, CDateAspect& format);

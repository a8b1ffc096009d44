#pragma once
// The program version that the chunk-stream targets run as: the version of
// the program that wrote their seeds, so that the seeds are not refused as
// written by a newer one.
#include "duzazore/core/CChunkArchive.h"

namespace fuzzinput {

inline void UseProgramVersion()
{
    static const bool set = [] {
        CChunkArchive::SetProgramVersion(7, 1, 41);
        return true;
    }();
    (void)set;
}

}  // namespace fuzzinput

#pragma once
// The program's language tables, loaded once for the whole fuzzing run.
#include "duzazore/core/CLangState.h"

namespace fuzzinput {

inline void LanguagesLoaded()
{
    static const bool loaded = (LangInitModules(), true);
    (void)loaded;
}

}  // namespace fuzzinput

#include "duzazore/document/COldFileState.h"

std::string* COldFileState::TextOf(int code)
{
    for (size_t r = 0; r < kCodeRanges.size(); ++r) {
        if (code >= kCodeRanges[r].first && code <= kCodeRanges[r].last)
            return &codeTexts[r][size_t(code - kCodeRanges[r].first)];
    }
    return nullptr;
}

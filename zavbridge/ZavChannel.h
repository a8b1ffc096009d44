#pragma once
// Opening and closing a document's channel, and writing its settings line
// back into the document's buffer.
#include <string>

#include "zavbridge/ZavChanel.h"

namespace zav {

// A new channel from the buffer's settings line (Windows-1252, read up to
// size bytes); null when the outside library is not installed. The channel
// keeps the buffer, which may be null.
ZavChanel* ZavOpenChanel(char* buffer, int size);
// Frees the channel; null is ignored.
void ZavCloseChanel(ZavChanel* channel);

// True when the channel's settings line can be formed and fits its buffer
// with its zero (always true without a buffer).
bool SettingsLineFits(const ZavChanel& channel);

// Writes the settings line into the buffer when it fits there with its
// zero; otherwise (or without a buffer) the buffer is left as it was and
// the answer is false.
bool ZavSetBufferInfo(ZavChanel* channel);

// An absolute folder becomes the contracts folder; then the settings line is
// written back (its answer).
bool ZavSetDirContracts(ZavChanel* channel, const std::string& folder);

}  // namespace zav

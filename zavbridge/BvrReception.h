#pragma once
// Taking in BVR records: each contract enabled for reception is asked for
// its records, which are kept unchanged in "zav-received(...).v11.save" and
// split into ".v11" files with their ".info" notes in the channel's BVR
// folder.
#include <string>

namespace zav {

struct ZavChanel;

// 1 when at least one contract was asked, else 0 (no absolute BVR folder,
// no enabled contract, or with oncePerDay every one already asked today).
int ZavReceiveBVRFiles(ZavChanel* channel, int oncePerDay);

// Splits a received file into folder (see BvrSplitPlan.h): working files and
// notes are created exclusively, and no existing file is ever replaced. The
// number of ".v11" files written.
int SplitReceivedFile(const std::string& received, const std::string& folder);

}  // namespace zav

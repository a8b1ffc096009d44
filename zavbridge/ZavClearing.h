#pragma once
// Which contract serves an operation of a document, and the first time a
// document asks: whether it uses e-transfer at all.
#include <cstddef>

namespace zav {

struct ZavChanel;

constexpr int kOperationDta = 100;
constexpr int kOperationOpae = 101;
constexpr int kOperationBvr = 200;

// The number of the contract to use for operation 100 (DTA), 101 (OPAE) or
// 200 (BVR reception), or -1. With a document path, the access password is
// asked first; with access refused the answer is -1.
int ZavGetClearing(ZavChanel* channel, int operation, const char* documentPath);

// At a document's first use, asks whether it uses e-transfer and sets up its
// folders and first entries: 1 when e-transfer is used, else 0.
int AskFirstUse(ZavChanel& channel, const char* documentPath);

// True when contract i allows BVR reception and its first "-BVR:" entry, if
// any, does not say "0".
bool IsBvrContractEnabled(const ZavChanel& channel, size_t i);

}  // namespace zav

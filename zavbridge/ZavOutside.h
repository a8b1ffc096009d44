#pragma once
// The outside library's operations for a channel. Each runs on a worker
// thread (ZavCall.h) with the channel's contracts folder as first argument and
// gives the outside function's result, or -1 when the library is not loaded,
// the function is missing or the channel is null. Output buffers are
// terminated by the bridge after the call: at most size - 1 bytes are read.
#include <cstdint>
#include <string>
#include <vector>

#include "zavbridge/TrelApi.h"

namespace zav {

struct ZavChanel;

int ZavCommParams(ZavChanel* channel, int mode);
int ZavShowList(ZavChanel* channel);
int ZavReceiveFile(ZavChanel* channel, uint32_t contract, uint32_t type, char* buffer, uint32_t size);
int ZavSendFileEx(ZavChanel* channel, const char* file, uint32_t flags);
int ZavDeleteContract(ZavChanel* channel, uint32_t contract);
int ZavCreateShipmentList(ZavChanel* channel, int value, const char* text);
int ZavCreateAccStmtFile(ZavChanel* channel, uint32_t number, const char* text1, const char* text2,
                         const char* text3, char* out, uint32_t size);
int ZavReceivePayNetFile2(ZavChanel* channel, const char* text, char* out, uint32_t size, int value);
// out holds kZavBufferSize bytes.
int ZavReceiveYBillFile2(ZavChanel* channel, const char* text, char* out, int value1, int value2,
                         const char* text2);
int ZavSendYBillFile(ZavChanel* channel, const char* file);
int ZavSendPayNetFile2(ZavChanel* channel, const char* file, int value);

// Has the outside product rewrite its contract file on the calling thread,
// reads it into the channel and copies the contract texts into out: the
// outside function's result, 0 when it is missing, -1 when the library is
// not loaded or the channel is null.
int ZavGetContractList(ZavChanel* channel, std::vector<std::string>& out);

}  // namespace zav

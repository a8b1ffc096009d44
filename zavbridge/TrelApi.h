#pragma once
// The twelve functions of the outside e-transfer product's library
// "libtrel.so", which the bridge loads at run time and looks up by name
// before every call. Each takes the contracts folder (a UTF-8 path) first and
// returns an int; results the bridge relies on: 0 means done.
#include <cstdint>

extern "C" {
// Rewrites "TrelContract.dat" in the folder with the current contracts.
using ZAV_CreateContractList_Fn = int32_t(const char* folder);
// Lets the user register or edit contracts in the product's own windows.
using ZAV_CommParams_Fn = int32_t(const char* folder, int32_t mode);
// Shows the product's transaction journal.
using ZAV_ShowList_Fn = int32_t(const char* folder);
// Fetches a contract's records of a type (200: BVR) into the file named in
// the buffer, or writes another path there.
using ZAV_ReceiveFile_Fn = int32_t(const char* folder, uint32_t contract, uint32_t type, char* buffer,
                                   uint32_t size);
// Sends a payment file; flags: 0 normal, 1 express, 4 test, plus 2 for the
// payroll program's files.
using ZAV_SendFileEx_Fn = int32_t(const char* folder, const char* file, uint32_t flags);
using ZAV_DeleteContract_Fn = int32_t(const char* folder, uint32_t contract);
// Passed through by the bridge.
using ZAV_CreateShipmentList_Fn = int32_t(const char* folder, int32_t value, const char* text);
using ZAV_CreateAccStmtFile_Fn = int32_t(const char* folder, uint32_t number, const char* text1,
                                         const char* text2, const char* text3, char* out, uint32_t size);
using ZAV_ReceivePayNetFile2_Fn = int32_t(const char* folder, const char* text, char* out, uint32_t size,
                                          int32_t value);
// out holds kZavBufferSize bytes.
using ZAV_ReceiveYBillFile2_Fn = int32_t(const char* folder, const char* text, char* out, int32_t value1,
                                         int32_t value2, const char* text2);
using ZAV_SendYBillFile_Fn = int32_t(const char* folder, const char* file);
using ZAV_SendPayNetFile2_Fn = int32_t(const char* folder, const char* file, int32_t value);
}

namespace zav {
// The size of every path buffer handed to the outside library.
constexpr uint32_t kZavBufferSize = 260;
}  // namespace zav

#pragma once
// How the record engine reports: an assertion that the user may ignore, an
// error report that returns, and a fatal error that ends the process with
// exit code 3. Each names the engine module and source line that raised it.
// Texts are Windows-1252.
#include <string>

namespace gralm {

// Module names as the messages show them.
inline constexpr const char* kModuleAccess = "Caccess";
inline constexpr const char* kModuleDatabase = "Cdatabas";
inline constexpr const char* kModuleRecord = "Crecord";
inline constexpr const char* kModuleUserInfo = "Cuserinf";
inline constexpr const char* kModuleStringArray = "Dstrarr";
inline constexpr const char* kModuleHandles = "Handles";
inline constexpr const char* kModuleStorage = "Storage";

// Shows "Gralm: File <module>, Line <line>\nCondition: <condition>" with
// Abort, Retry and Ignore; whatever the answer, the caller goes on.
void Assert(const char* condition, const char* module, int line);

// Shows "<text>\n<module>:<line>" (at most 251 characters) and writes it to
// the log; returns.
void ReportError(const std::string& text, const char* module, int line);

// The error report, then the end of the process with exit code 3.
[[noreturn]] void FatalError(const std::string& text, const char* module, int line);

// A message box titled "Gralm32" (the engine's notices about repaired data),
// its text also written to the log.
void Notice(const std::string& text, bool information);

}  // namespace gralm

// Checks a condition where the engine asserts it.
#define GRALM_ASSERT(cond, module)                                                                           \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            gralm::Assert(#cond, module, __LINE__);                                                          \
    } while (0)

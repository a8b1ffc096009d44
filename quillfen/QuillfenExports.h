#pragma once
// The library's interface to the suite's programs: plain functions found by
// name at run time. Texts are 0-terminated single-byte strings; out-buffers
// are the caller's and hold kPathBuffer bytes. A result that does not fit is
// never cut: a text comes back empty, a chosen path as a cancel. The C++
// names below carry the symbol names the callers look up.
#include <cstdint>

namespace quillfen {

constexpr int32_t kInterfaceVersion = 0x10011;
constexpr int kPathBuffer = 260;

}  // namespace quillfen

extern "C" {
// The version of this interface.
int32_t QuillfenGetVersion() __asm__("_VKOpenGetVersion");
// Language letter ('F', 'D') and document type (0 to 5) of the later calls.
void QuillfenSetProg(char language, int32_t type) __asm__("_VkOpenSetProg");
void QuillfenWorkingDir(char* out) __asm__("_VKWorkingDir");
void QuillfenGetDocumentName(const char* path, char* out) __asm__("_VKGetDocumentName");
void QuillfenGetSaveModifiedText(const char* path, char* out) __asm__("_VKGetSaveModifiedText");
// 1 chosen (flags, path and year set), 2 cancelled, -1 no working folder.
int32_t QuillfenChooseDocument(int32_t mode, int32_t* flags, char* path, int32_t* year) __asm__("_Quillfen");
}

#pragma once
// A call into the outside library on a worker thread of its own, while the
// calling thread keeps its windows painted behind progress window 204 and
// drops the user's input.
#include <functional>

namespace zav {

struct ZavChanel;

// The outside function of that name is looked up on the worker and called
// through invoke; its result, or -1 when the library is not loaded, the
// function is missing, the channel is null or no thread can be started.
int RunZavCall(const ZavChanel* channel, const char* name, const std::function<int(void* function)>& invoke);

}  // namespace zav

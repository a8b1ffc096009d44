#include "dalvo32/WritePoints.h"

namespace dalvo {

namespace {

    std::function<void()>& Hook()
    {
        static std::function<void()> hook;
        return hook;
    }

}  // namespace

void SetWritePointHook(std::function<void()> hook)
{
    Hook() = std::move(hook);
}

void WritePoint()
{
    if (Hook())
        Hook()();
}

}  // namespace dalvo

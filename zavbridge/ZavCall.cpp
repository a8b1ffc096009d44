/*
 * Runs one function of the outside library on a new thread while the calling thread pumps its
 * windows until a shared flag is cleared. The call still blocks its caller, and the join before
 * returning is what lets the worker use the caller's locals by reference.
 */
#include "zavbridge/ZavCall.h"

#include <atomic>
#include <system_error>
#include <thread>

#include "kestrom/CWaitState.h"
#include "platform/UiService.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/CZavLibrary.h"
#include "zavbridge/ZavChanel.h"

namespace zav {

namespace {

    constexpr int kOperationText = 9;
    constexpr int kWaitText = 18;
    constexpr int kPumpMs = 50;

    bool StartThread(std::thread& thread, std::function<void()> work)
    {
        if (CZavLibrary::Get().ThreadsFail())
            return false;
        try {
            thread = std::thread(std::move(work));
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }

}  // namespace

int RunZavCall(const ZavChanel* channel, const char* name, const std::function<int(void* function)>& invoke)
{
    CZavLibrary& library = CZavLibrary::Get();
    if (!channel || !library.Loaded())
        return -1;
    std::atomic<int> busy{1};
    int result = -1;
    std::thread worker;
    const bool started = StartThread(worker, [&] {
        if (void* function = library.Lookup(name))
            result = invoke(function);
        // Must come after result is written and also when the lookup finds nothing, or the waiting
        // loop would not end.
        busy.store(0);
    });
    // Checked before the progress window opens, so there is nothing to close.
    if (!started)
        return -1;
    CWaitState wait(CWaitState::kTimerTemplate);
    wait.Open(0);
    wait.SetRange(1000);
    wait.SetOper(ZavString(kOperationText).c_str(), 0);
    wait.SetWaitText(ZavString(kWaitText).c_str());
    while (busy.load() == 1)
        platform::Ui().WaitPump(kPumpMs);
    worker.join();
    wait.Close();
    return result;
}

}  // namespace zav

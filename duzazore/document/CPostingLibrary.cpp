/*
 * Serves callers while no posting library is loaded. OpenAbsent hands out an object that reads no
 * link, posts nothing and takes nothing back, answering each call with a status code.
 */
#include "duzazore/document/CPostingLibrary.h"

#include "duzazore/core/CLangState.h"
#include "platform/UiService.h"

namespace {

constexpr int kMsgNotInstalled = 42167;  // "Le module de comptabilisation n'est pas installé."

class AbsentPosting : public CPostingLibrary {
public:
    int Control(const std::string&, int16_t, uint32_t*) override { return 1; }
    int GetComptaFile(int, std::string& name, int&) override
    {
        // Emptied so that a name left from an earlier slot is not taken for this one; flag keeps
        // the caller's value.
        name.clear();
        return 0;
    }
    int File(const std::string&, int16_t, uint32_t*) override
    {
        // Opening for posting is the one call here that tells the user; the others fail silently.
        platform::MessageBoxNumber(LangActiveTable(), kMsgNotInstalled, {}, platform::Buttons::Ok,
                                   platform::Icon::Error);
        return 1;
    }
    void SetBackUp(const std::string&) override { }
    int Write(int32_t, const std::string&, const std::string&, const std::string&, const std::string&,
              const std::string&, const std::string&, const std::string&, const std::string&, int, uint32_t,
              uint16_t, const std::vector<int16_t>&) override
    {
        return 1;
    }
    int Check(uint32_t&, int32_t) override { return 1; }
    // 7 reads as a cancelled choice, not as a failure.
    int UndoList(uint32_t&) override { return 7; }
    int UndoLast(uint32_t&) override { return 1; }
};

}  // namespace

std::unique_ptr<CPostingLibrary> CPostingLibrary::OpenAbsent()
{
    return std::make_unique<AbsentPosting>();
}

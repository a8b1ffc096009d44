// Reads arbitrary bytes as an account plan loaded into a target slot, then
// checks an account and an analytic text taken from the input against it and
// runs the three enumerations. Another branch gives the wildcard match, the
// amount reader and the date reader text from the input.
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "dalvo32/CDalvo32.h"
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/DayNumbers.h"
#include "dalvo32/Numbers.h"
#include "dalvo32/WildcardMatch.h"
#include "fuzz/FuzzInput.h"
#include "platform/SilentUi.h"

namespace {

// The top bit of the first input byte picks one of two branches, and the rest of the input is the
// text that branch works on. Plan goes through a file, because the slot loads its plan from disk,
// then queries the slot directly and through CDalvo32. Readers needs no file and aborts when an
// amount or a date does not survive being written and read again.
size_t Plan(const std::string& text)
{
    static const std::string plan = fuzzinput::TempPath("accountplan");
    static const std::string crp = plan + ".crp";
    if (!fuzzinput::WriteInput(crp, reinterpret_cast<const uint8_t*>(text.data()), text.size()))
        return 0;
    // The context is shared by the whole run, so it is reset first; otherwise a result could
    // depend on earlier inputs.
    dalvo::CDalvoContext::Get().Reset();
    CDalvo32 dalvo;
    dalvo::CTargetSlot& slot = dalvo.Engine().Slot(0);
    slot.path = plan + ".cre";
    slot.key = 1;
    slot.LoadPlan();
    std::string account = fuzzinput::Part(text, 0, '\n');
    std::string analytic = fuzzinput::Part(text, 1, '\n');
    size_t total = size_t(slot.plan.AccountStatus(account) + slot.plan.CheckAnalytic(analytic));
    total += account.size() + analytic.size();
    std::string a, b;
    int category = -1;
    // category is passed by reference, so it goes back to -1 before each call instead of carrying
    // over what the last one left.
    while (dalvo.GetNoCompte(a, b, category) == 1) {
        total += a.size();
        category = -1;
    }
    int flag = -1;
    while (dalvo.GetCodeTva(a, b, flag) == 1) {
        total += a.size();
        flag = -1;
    }
    while (dalvo.GetCodeAnalytique(a, b) == 1)
        total += a.size();
    int64_t n = 0, r = 0, h = 0;
    int decimals = 0;
    dalvo.GetTaux(n, r, h, decimals);
    return total + size_t(n + r + h);
}

size_t Readers(const std::string& text, uint8_t flags)
{
    const std::string pattern = fuzzinput::Part(text, 0, '\n');
    const std::string subject = fuzzinput::Part(text, 1, '\n');
    // The two low bits move up to bits 8 and 9: a first byte of 0x82 gives 0x200.
    size_t total = dalvo::Match(pattern, subject, (flags & 3) << 8) ? 1 : 0;

    const dalvo::ReadAmountResult amount = dalvo::ReadAmount(subject);
    // An amount that overflowed is left out of the round trip.
    if (!amount.overflow && dalvo::ReadAmount(dalvo::WriteAmount(amount.value)).value != amount.value)
        abort();

    dalvo::Day day = 0;
    if (dalvo::ReadDate(subject, day, flags & 4 ? 45291 : 0) == dalvo::kDateOk) {
        dalvo::Day again = 0;
        if (dalvo::ReadDate(dalvo::DateText(day), again) != dalvo::kDateOk || again != day)
            abort();
        total += size_t(dalvo::ToMonthScale(day));
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::SilentUi ui;
    platform::SetUi(&ui);
    // An empty input has no first byte, and size - 1 would wrap round.
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t total = (data[0] & 0x80) != 0 ? Readers(text, data[0]) : Plan(text);
    return total == size_t(-1);
}

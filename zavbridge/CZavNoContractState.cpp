/*
 * Finishes the dialog about a payment file without a contract, marking the file when asked and
 * returning the clipboard text for its new path.
 */
#include "zavbridge/CZavNoContractState.h"

#include "platform/UiService.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/ZavFileRules.h"

namespace zav {

namespace {

    constexpr int kNotRenamed = 25;

}  // namespace

std::string CZavNoContractState::End()
{
    if (!mark || IsOldFile(m_path))
        return std::string();
    const std::string marked = MarkOld(m_path);
    if (marked.empty()) {
        ZavMessage(kNotRenamed, {m_path.substr(m_path.rfind('/') + 1) + "\n"}, platform::Buttons::Ok,
                   platform::Icon::Error);
        return std::string();
    }
    // The path must change first, because ClipboardText is built from it.
    m_path = marked;
    return ClipboardText();
}

}  // namespace zav

/*
 * Tracks which recovery options can be used, the date shown for each, and the selection. The
 * caller feeds in files through SetFromList and SetFromFile, then calls Initialise, which relies
 * on the availability they left. The texts and Result are read after that.
 */
#include "kestrom/CSosOpenState.h"

#include "kestrom/CKestromApp.h"
#include "kestrom/FileHelpers.h"
#include "kestrom/SosOpen.h"
#include "kestrom/TextFunctions.h"

CSosOpenState::CSosOpenState(std::string message, std::string shortName, int choice)
    : m_message(std::move(message))
    , m_shortName(std::move(shortName))
    , m_selection(choice)
{
}

void CSosOpenState::Date(int option, const std::string& path)
{
    m_dates[option] = FileDateText(path.c_str());
}

// Only ever clears the availability, which starts true. With three files, the second stands in for
// a missing first, while the third must exist in either case.
void CSosOpenState::SetFromList(int option, const std::vector<std::string>& list)
{
    if (list.empty()) {
        m_available[option] = false;
        return;
    }
    size_t dated = 0;
    if (!FileExist(list[0].c_str())) {
        if (list.size() == 1 || !FileExist(list[1].c_str())) {
            m_available[option] = false;
            return;
        }
        dated = 1;
    }
    Date(option, list[dated]);
    for (size_t i = 2; i < list.size(); ++i) {
        if (!FileExist(list[i].c_str()))
            m_available[option] = false;
    }
}

void CSosOpenState::SetFromFile(int option, const std::string& path)
{
    m_available[option] = !path.empty() && FileExist(path.c_str());
    if (m_available[option])
        Date(option, path);
}

void CSosOpenState::Initialise()
{
    // Going upwards lets one pass skip a run: with 1 and 2 unavailable, selection 1 becomes 2,
    // then 3. Past option 4 it reaches kNoSelection.
    for (int k = 0; k < kOptions; ++k) {
        if (!m_available[k] && m_selection == k)
            m_selection = k + 1;
    }
    if (m_selection == kNoSelection && m_available[0])
        m_selection = 0;
}

std::string CSosOpenState::MessageText() const
{
    std::string text = m_message.empty() ? KestromString(kTemplate * 100000 + kMessage) : m_message;
    ReplaceParam(text, m_shortName, 1);
    return text;
}

std::string CSosOpenState::OptionText(int option) const
{
    std::string text = KestromString(kTemplate * 100000 + kFirstOption + option);
    ReplaceParam(text, m_dates[option], 1);
    return text;
}

void CSosOpenState::Select(int option)
{
    if (option >= 0 && option < kOptions && m_available[option])
        m_selection = option;
}

int CSosOpenState::Result(int answer) const
{
    // kNoSelection equals kOptions, so OK without a selection also gives -1.
    if (answer != platform::kOk || m_selection < 0 || m_selection >= kOptions)
        return -1;
    return m_selection;
}

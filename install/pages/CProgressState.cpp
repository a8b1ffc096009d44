#include "install/pages/CProgressState.h"

#include <algorithm>

#include "install/CInstallMessages.h"
#include "platform/UiService.h"

void CProgressState::Show()
{
    fileText.clear();
    percent = 0;
    m_view = platform::Ui().OpenView(kTemplate, *this);
}

void CProgressState::Hide()
{
    m_view.reset();
}

void CProgressState::SetStatus(int number)
{
    fileText = m_messages.Text(number);
    Changed();
}

void CProgressState::SetFile(const std::string& path, int number)
{
    const size_t slash = path.rfind('/');
    const std::string text = (number == 0 ? std::string() : m_messages.Text(number)) + "\n  " +
                             (slash == std::string::npos ? path : path.substr(slash + 1));
    if (text == fileText)
        return;
    fileText = text;
    Changed();
}

void CProgressState::SetFolder(const std::string& folder)
{
    const std::string text = folder.empty() ? std::string() : m_messages.Text(40024) + "\n  " + folder;
    if (text == folderText)
        return;
    folderText = text;
    Changed();
}

void CProgressState::SetPercent(int value)
{
    value = std::clamp(value, 0, 100);
    if (value == percent)
        return;
    percent = value;
    Changed();
}

void CProgressState::Changed()
{
    ++m_updates;
    if (m_view) {
        m_view->Refresh();
        m_view->Pump();
    }
}

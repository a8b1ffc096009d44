#include "duzazore/shell/CShellDocument.h"

#include <algorithm>

#include "kestrom/FileHelpers.h"
#include "platform/Cp1252.h"

void CShellDocument::SetPathName(const std::string& path)
{
    m_path = path;
    // The title is document text (Windows-1252), the path UTF-8.
    SetTitle(platform::Utf8ToCp1252(WithoutDir(path.c_str()).c_str()));
}

void CShellDocument::SetTitle(const std::string& title)
{
    m_title = title;
    Notify();
}

void CShellDocument::SetModifiedFlag(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    Notify();
}

int CShellDocument::AddListener(Listener listener)
{
    m_listeners.emplace_back(m_nextListener, std::move(listener));
    return m_nextListener++;
}

void CShellDocument::RemoveListener(int number)
{
    std::erase_if(m_listeners, [&](const auto& entry) { return entry.first == number; });
}

bool CShellDocument::DoSave(const std::string& path)
{
    if (!OnSaveDocument(path))
        return false;
    m_path = path;
    m_title = WithoutDir(path.c_str()).c_str();
    m_modified = false;
    Notify();
    return true;
}

void CShellDocument::Notify()
{
    // A listener may remove itself while told.
    const auto listeners = m_listeners;
    for (const auto& [number, listener] : listeners)
        listener();
}

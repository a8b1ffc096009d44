#pragma once
// A document as the program's windows see it: its file, its title, its
// modified flag, and the windows that show it (told when the title or the
// flag changes). A document is also a link of the command route.
#include <functional>
#include <string>
#include <vector>

#include "duzazore/shell/CCmdTarget.h"

class CShellDocument : public CCmdTarget {
public:
    using Listener = std::function<void()>;

    const std::string& PathName() const { return m_path; }
    // Keeps the path; the title becomes the file name without its folder.
    void SetPathName(const std::string& path);
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& title);
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);

    // A window's refresh of its title; answers the listener's number.
    int AddListener(Listener listener);
    void RemoveListener(int number);

    // The complete mode (else the simplified one), named in window titles.
    virtual bool CompleteMode() const { return true; }
    virtual bool OnNewDocument() { return true; }
    virtual bool OnOpenDocument(const std::string& path) = 0;
    virtual bool OnSaveDocument(const std::string& path) = 0;
    // Saves to the path; on success the document names it and is unmodified.
    bool DoSave(const std::string& path);

private:
    void Notify();

    std::string m_path;
    std::string m_title;
    bool m_modified = false;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 1;
};

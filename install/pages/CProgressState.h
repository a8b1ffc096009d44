#pragma once
// The progress window (template 130): the caption, the file or status line,
// the folder line and the bar, each sent to the window only when it changed.
#include <memory>
#include <string>

#include "install/CInstallProgress.h"
#include "platform/DialogState.h"
#include "platform/DialogView.h"

class CInstallMessages;

class CProgressState : public platform::DialogState, public CInstallProgress {
public:
    static constexpr int kTemplate = 130;

    explicit CProgressState(const CInstallMessages& messages)
        : m_messages(messages)
    {
    }

    std::string caption;
    int picture = 143;  // the script's page picture number
    std::string fileText;
    std::string folderText;
    int percent = 0;

    // Opens the window (empty file line, bar at 0) and closes it.
    void Show();
    void Hide();
    bool Shown() const { return m_view != nullptr; }
    const CInstallMessages& Messages() const { return m_messages; }
    // Times the window was told to show a change (tests count them).
    int Updates() const { return m_updates; }

    void SetStatus(int number) override;
    void SetFile(const std::string& path, int number) override;
    void SetFolder(const std::string& folder) override;
    void SetPercent(int value) override;

private:
    void Changed();

    const CInstallMessages& m_messages;
    std::unique_ptr<platform::DialogView> m_view;
    int m_updates = 0;
};

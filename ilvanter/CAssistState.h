#pragma once
// Dialog 102, the main dialog: the configuration and welcome page it loads,
// the programs it offers, the countdown that closes it in the background,
// and the download, verification and start of the chosen program.
#include <memory>
#include <string>
#include <vector>

#include "ilvanter/AssistOptions.h"
#include "ilvanter/CAssistConfig.h"
#include "ilvanter/HttpSource.h"
#include "platform/DialogState.h"

namespace platform {
class Process;
}

namespace ilvanter {

class CDownloadTarget;

struct ProgramItem {
    std::string text;  // the list text
    int slot;          // the configuration slot it stands for
};

class CAssistState : public platform::DialogState {
public:
    static constexpr int kTemplate = 102;
    static constexpr int kCountdown = 120;
    static constexpr int kTickMs = 1000;
    static constexpr int kMsgNoServer = 146;
    static constexpr int kMsgExpired = 147;
    // The welcome page is read whole up to this size.
    static constexpr size_t kMaxWelcomeSize = 1024 * 1024;

    CAssistState(const AssistOptions& options, HttpSourceFactory http);
    ~CAssistState() override;

    // Fetches and checks the configuration, the welcome page and the offered
    // programs; false when the dialog is not to be shown (the user was told).
    bool LoadConfiguration();

    // One second of the countdown; true when the dialog is to be cancelled.
    bool Tick(bool foreground);

    // The accept button: downloads the chosen program. False when the dialog
    // stays open for another try; true when it ends.
    bool Accept();

    // After the dialog ended by Accept: verifies the downloaded file and
    // starts it; nullptr when there is none to start.
    std::unique_ptr<platform::Process> StartProgram();
    // Removes the downloaded file and its folder.
    void RemoveDownload();

    std::string Caption() const;
    std::string AcceptText() const;
    // The list's label: 124 when no program was found on the server.
    std::string ListLabel() const;
    bool ShowsList() const { return items.size() != 1; }
    const CAssistConfig& Config() const { return m_config; }
    const CDownloadTarget* Download() const { return m_target.get(); }

    std::string welcomeText;
    std::vector<ProgramItem> items;
    int selected = -1;  // index in items, -1 when none
    int countdown = kCountdown;

private:
    bool ReadSigned(HttpSource& source, const std::string& path, std::string& text);
    bool ReadWelcome(HttpSource& source);
    bool FindPrograms(HttpSource& source);

    AssistOptions m_options;
    HttpSourceFactory m_http;
    CAssistConfig m_config;
    std::unique_ptr<CDownloadTarget> m_target;
    std::string m_hash;
    bool m_downloaded = false;
};

}  // namespace ilvanter

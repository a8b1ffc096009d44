/*
 * Carries the main dialog from the signed configuration to the started program. LoadConfiguration
 * must succeed first: it verifies the configuration, then the welcome page by its digest, and
 * fills items with the programs found on the server. Accept downloads the selected one into
 * m_target, and StartProgram checks its digest and starts it. m_downloaded links these two steps
 * and is set only after a complete, properly closed download.
 */
#include "ilvanter/CAssistState.h"

#include <cctype>

#include "ilvanter/AssistSettings.h"
#include "ilvanter/CAssistTexts.h"
#include "ilvanter/CDownloadState.h"
#include "ilvanter/CDownloadTarget.h"
#include "ilvanter/CNetProblemState.h"
#include "ilvanter/CodeSignature.h"
#include "ilvanter/ExtractBody.h"
#include "platform/Process.h"
#include "platform/UiService.h"

namespace ilvanter {

namespace {

    // An Ed25519 signature is 64 bytes long; this also limits how much of the ".sig" file is read.
    constexpr size_t kSignatureSize = 64;

}  // namespace

CAssistState::CAssistState(const AssistOptions& options, HttpSourceFactory http)
    : m_options(options)
    , m_http(std::move(http))
{
}

CAssistState::~CAssistState() = default;

bool CAssistState::LoadConfiguration()
{
    const std::string path = CAssistConfig::ConfigPath(m_options.language, m_options.debug);
    // A set built without a support server installs none: nothing to reach.
    if (ServerSetting().empty() || PublicKeySetting().empty()) {
        AssistMessage(kMsgNoServer);
        return false;
    }
    std::unique_ptr<HttpSource> source = m_http();
    if (!source->Connect()) {
        ShowNetProblem(111, source->Host(), 120);
        return false;
    }
    std::string text;
    if (!ReadSigned(*source, path, text))
        return false;
    if (!m_config.Read(text)) {
        ShowNetProblem(110, std::string(), 123);
        return false;
    }
    // An old configuration still carries a valid signature; this date is what ends its use.
    if (!m_config.ValidOn(CAssistConfig::Today())) {
        ShowNetProblem(kMsgExpired, path, 123);
        return false;
    }
    // The welcome page and the programs are fetched over the connection opened above, and only
    // after the configuration has passed its checks.
    return ReadWelcome(*source) && FindPrograms(*source);
}

// The configuration, then its signature: nothing of it is used before the
// signature by the key of the settings is verified.
bool CAssistState::ReadSigned(HttpSource& source, const std::string& path, std::string& text)
{
    if (source.Open(path) != HttpOpen::Ok) {
        ShowNetProblem(105, path, 120);
        return false;
    }
    const ReadAllResult read = ReadAll(source, text, kMaxConfigSize);
    source.CloseFile();
    if (read != ReadAllResult::Ok) {
        if (read == ReadAllResult::TooLong)
            ShowNetProblem(110, std::string(), 123);
        else
            ShowNetProblem(105, path, 120);
        return false;
    }
    std::string signature;
    // The steps depend on each other from left to right, and a missing, unreadable or wrong
    // signature all end in the same message.
    const bool verified = source.Open(path + ".sig") == HttpOpen::Ok &&
                          ReadAll(source, signature, kSignatureSize) == ReadAllResult::Ok &&
                          VerifySignature(PublicKeySetting(), SignedText(path, text), signature);
    source.CloseFile();
    if (!verified)
        ShowNetProblem(145, path, 123);
    return verified;
}

bool CAssistState::ReadWelcome(HttpSource& source)
{
    const std::string& path = m_config.welcomeText;
    const bool read = source.Open(path) == HttpOpen::Ok &&
                      ReadAll(source, welcomeText, kMaxWelcomeSize) == ReadAllResult::Ok;
    source.CloseFile();
    if (!read) {
        // Cleared so that no partly read page is left for the dialog.
        welcomeText.clear();
        ShowNetProblem(107, path, 123);
        return false;
    }
    // The page is the one the signed configuration names by its digest.
    std::string expected = m_config.welcomeHash;
    // The comparison below is exact, so the configured digest is brought to lower case first.
    for (char& c : expected)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    if (Sha256Hex(welcomeText) != expected) {
        welcomeText.clear();
        ShowNetProblem(145, path, 123);
        return false;
    }
    // Must follow the digest check, which covers the page as served; cutting it down first would
    // change the bytes.
    ExtractBody(welcomeText);
    return true;
}

// Only the programs whose file lies on the server are offered; a slot
// without a file is never asked for.
bool CAssistState::FindPrograms(HttpSource& source)
{
    items.clear();
    for (int slot = 1; slot <= m_config.programCount; ++slot) {
        const CProgramEntry& entry = m_config.Slot(slot);
        if (entry.downloadPath.empty())
            continue;
        const HttpOpen found = Exists(source, entry.downloadPath);
        // A failed request ends the search, whereas a file that is merely not there only leaves
        // its slot out of the list.
        if (found == HttpOpen::Failed) {
            ShowNetProblem(109, std::string(), 120);
            return false;
        }
        if (found == HttpOpen::Ok)
            items.push_back({entry.listText, slot});
    }
    // The default counts offered items, not slots: with slots 1 and 3 found, default 2 selects
    // index 1, which is slot 3. A default outside the list selects nothing.
    const int wanted = m_config.defaultItem - 1;
    selected = wanted >= 0 && wanted < static_cast<int>(items.size()) ? wanted : -1;
    return true;
}

bool CAssistState::Tick(bool foreground)
{
    // Being in the foreground restarts the count. From 120, the 120th background tick reaches 0
    // and the 121st gives -1, which cancels the dialog.
    countdown = foreground ? kCountdown : countdown - 1;
    return countdown < 0;
}

// True only means that the dialog ends, not that the download worked; after a failure m_downloaded
// stays false and StartProgram returns nullptr.
bool CAssistState::Accept()
{
    if (selected < 0 || selected >= static_cast<int>(items.size()))
        return false;
    const CProgramEntry& entry = m_config.Slot(items[selected].slot);
    const std::string name = LastPart(entry.downloadPath);
    std::unique_ptr<HttpSource> source = m_http();
    if (!source->Connect()) {
        ShowNetProblem(111, source->Host(), 120);
        AssistMessage(141);
        return false;
    }
    // Opened before the target is created, so a file that cannot be had leaves no folder behind.
    if (source->Open(entry.downloadPath) != HttpOpen::Ok) {
        AssistMessage(142);
        return false;
    }
    m_target = std::make_unique<CDownloadTarget>();
    if (!m_target->Create(name)) {
        m_target.reset();
        ShowNetProblem(112, name, 124);
        return true;
    }
    // Takes its length from the open request and keeps references to both objects, so it must come
    // after Open and Create.
    CDownloadState download(*source, *m_target);
    platform::Ui().RunDialog(CDownloadState::kTemplate, download);
    source->CloseFile();
    // Closed whatever the outcome, since VerifyAndSeal refuses a file that is still open.
    const bool closed = m_target->Close();
    m_downloaded = download.GetOutcome() == CDownloadState::Outcome::Complete && closed;
    if (!m_downloaded) {
        // A user who cancelled needs no message about it.
        if (download.GetOutcome() != CDownloadState::Outcome::Cancelled)
            AssistMessage(143, name);
        RemoveDownload();
        return true;
    }
    m_hash = entry.programHash;
    return true;
}

std::unique_ptr<platform::Process> CAssistState::StartProgram()
{
    if (!m_downloaded || !m_target)
        return nullptr;
    // Cleared first, so a second call starts nothing.
    m_downloaded = false;
    // The digest is taken from the stored file just before the start, not from the bytes as they
    // arrived.
    if (!m_target->VerifyAndSeal(m_hash)) {
        AssistMessage(144, LastPart(m_target->Path()));
        RemoveDownload();
        return nullptr;
    }
    return platform::Ui().StartProcess({{m_target->Path()}, m_target->Folder(), 0});
}

void CAssistState::RemoveDownload()
{
    // The target's destructor deletes the file and its folder.
    m_target.reset();
}

std::string CAssistState::Caption() const
{
    return AssistTexts().LoadLangString(102);
}

std::string CAssistState::AcceptText() const
{
    return m_config.acceptText.empty() ? AssistTexts().LoadLangString(130) : m_config.acceptText;
}

std::string CAssistState::ListLabel() const
{
    return AssistTexts().LoadLangString(items.empty() ? 124 : 140);
}

}  // namespace ilvanter

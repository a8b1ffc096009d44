#include "kestrom/BackupDelivery.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "kestrom/BackupDialogs.h"
#include "kestrom/BackupPrograms.h"
#include "kestrom/CKestromApp.h"
#include "kestrom/CProblemDescState.h"
#include "kestrom/CSafeSlotState.h"
#include "kestrom/CSendMailState.h"
#include "kestrom/CWaitState.h"
#include "kestrom/FileHelpers.h"
#include "kestrom/MailAttachment.h"
#include "kestrom/RegistryStrings.h"
#include "kestrom/SendMail.h"
#include "kestrom/ShellExecute.h"
#include "kestrom/TextFunctions.h"
#include "platform/Cp1252.h"
#include "platform/Registry.h"
#include "platform/UiService.h"

namespace {

constexpr int kPhone = 4500;
constexpr int kContact = 4501;
constexpr int kCompany = 4502;
constexpr int kBody = 5000;
constexpr int kAutomail = 5001;
constexpr int kFreeSlot = 5002;
constexpr int kInterception = 5004;
constexpr int kProblem = 5005;
constexpr int kSubject = 5006;
constexpr int kSafeProgress = CWaitState::kProgressTemplate;
constexpr int kSupportCorrespondents = 2;

constexpr auto kMachine = platform::RegRoot::LocalMachine;
constexpr auto kUser = platform::RegRoot::CurrentUser;
constexpr const char* kSafeSetup = "Software\\Norvale\\Ombrive";
constexpr const char* kSafeSlots = "Software\\Norvale\\NvBackup\\Ombrive";

std::string ReadText(int registryString)
{
    CDllString value;
    GetRegistryKey(KestromString(registryString).c_str(), value);
    return value.str();
}

std::string SlotValueName(int slot)
{
    return "FileSlot" + std::to_string(slot);
}

// The mail's text is Windows-1252; the name comes from the file system, in
// UTF-8: converted first, so that Zürich reads ZÜRICH, not ZÃ¼RICH.
std::string FileNameInCapitals(const std::string& baseName)
{
    return platform::Cp1252Upper(platform::Utf8ToCp1252(baseName));
}

enum class Step { Send, End, Cancelled };

// The mail's text: who sends which file, and the problem when one is told.
Step ComposeBody(const BackupDelivery& delivery, const CSendMailState& mail, std::string& body)
{
    const char letter = ProgramLetter(delivery.archivePath);
    body = platform::FillArguments(KestromString(kBody),
                                   {ProgramWord(letter), mail.m_company, mail.m_contact,
                                    FileNameInCapitals(delivery.baseName), delivery.dateText,
                                    ProgramVersion(letter), "", mail.m_phone});
    if (KestromMessage(kInterception, {}, platform::Buttons::OkCancel, platform::Icon::Warning) !=
        platform::kOk)
        return Step::End;
    if (mail.m_correspondent < kSupportCorrespondents)
        return Step::Send;
    CProblemDescState problem;
    problem.m_correspondent = mail.m_correspondent;
    if (platform::Ui().RunDialog(CProblemDescState::kTemplate, problem) != platform::kOk)
        return Step::Cancelled;
    body += platform::FillArguments(KestromString(kProblem),
                                    {"", "", "", "", "", "", "", "", problem.m_description});
    return Step::Send;
}

// The slot lines; chosen becomes the slot holding the file, else the first
// free one, else the last. True when the file is in a slot already.
bool ReadSlots(CSafeSlotState& slots)
{
    const std::string free = KestromString(kFreeSlot);
    int firstFree = -1;
    bool placed = false;
    for (int i = 1; i <= slots.m_slotCount; ++i) {
        const std::string held =
            platform::Registry::GetString(kUser, kSafeSlots, SlotValueName(i)).value_or("");
        if (held.empty() && firstFree < 0)
            firstFree = i - 1;
        if (!held.empty() && held == slots.m_file && !placed) {
            placed = true;
            slots.m_chosen = i - 1;
        }
        slots.m_lines.push_back((i < 10 ? " " : "") + std::to_string(i) + ": " +
                                (held.empty() ? free : ShownPath(WithoutDir(held.c_str()).str())));
    }
    if (!placed)
        slots.m_chosen = firstFree >= 0 ? firstFree : slots.m_slotCount - 1;
    return placed;
}

std::string SafeProgram()
{
    std::string path = platform::Registry::GetString(kMachine, kSafeSetup, "Path").value_or("");
    // A quoted path from the setup names the program between the quotes.
    if (path.size() >= 2 && path.front() == '"') {
        const size_t close = path.find('"', 1);
        path = path.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    return path;
}

}  // namespace

int SendBackupByMail(const BackupDelivery& delivery)
{
    const std::string subject = KestromString(kSubject);
    if (!delivery.interactive) {
        SendMapiMail(KeepMailAttachment(delivery.archivePath).c_str(), -1, "", subject.c_str(),
                     delivery.recipient.c_str());
        return 1;
    }
    CSendMailState mail;
    mail.m_phone = ReadText(kPhone);
    mail.m_company = ReadText(kCompany);
    mail.m_contact = ReadText(kContact);
    mail.Init();
    if (platform::Ui().RunDialog(CSendMailState::kTemplate, mail) != platform::kOk)
        return 1;
    // Stored as values, never as fields of a registry string: a comma or a
    // quote typed here stays part of the text.
    SetRegistryText(KestromString(kPhone).c_str(), mail.m_phone);
    SetRegistryText(KestromString(kCompany).c_str(), mail.m_company);
    SetRegistryText(KestromString(kContact).c_str(), mail.m_contact);
    std::string body;
    const Step step = ComposeBody(delivery, mail, body);
    if (step != Step::Send)
        return step == Step::Cancelled ? 0 : 1;
    SendMapiMail(KeepMailAttachment(delivery.archivePath).c_str(), mail.m_correspondent, body.c_str(),
                 subject.c_str(), nullptr);
    return 1;
}

int SafeSlotCount()
{
    const std::string program = SafeProgram();
    if (program.empty() || !FileExist(program.c_str()))
        return 0;
    const std::string count = platform::Registry::GetString(kUser, kSafeSlots, "SlotNum").value_or("");
    const long slots = std::strtol(count.c_str(), nullptr, 10);
    return slots > 0 && slots <= 10000 ? static_cast<int>(slots) : 0;
}

int SendBackupToSafe(const BackupDelivery& delivery)
{
    CSafeSlotState slots;
    slots.m_slotCount = SafeSlotCount();
    if (slots.m_slotCount <= 0)
        return 0;
    std::string first = delivery.firstItem;
    ReplaceParam(first, delivery.baseName, 1);
    slots.m_file = delivery.sourceFolder + first;
    if (!ReadSlots(slots) && platform::Ui().RunDialog(CSafeSlotState::kTemplate, slots) != platform::kOk)
        return 0;
    if (slots.m_chosen < 0 || slots.m_chosen >= slots.m_slotCount)
        return 0;
    const int slot = slots.m_chosen + 1;
    CWaitState progress(kSafeProgress);
    progress.Open(0);
    platform::Registry::CreateKey(kUser, kSafeSlots);
    platform::Registry::SetString(kUser, kSafeSlots, SlotValueName(slot), slots.m_file);
    std::string automail = KestromString(kAutomail);
    automail.erase(0, automail.find_first_not_of(' '));
    automail.erase(automail.find_last_not_of(' ') + 1);
    RunAndWait({SafeProgram(), automail, std::to_string(slot), delivery.archivePath,
                std::to_string(platform::Ui().MainWindowId())});
    progress.Close();
    return 1;
}

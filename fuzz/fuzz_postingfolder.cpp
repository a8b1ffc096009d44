// Reads arbitrary bytes as the posting files of a payroll document's folder
// (the input's parts, separated by zero bytes): the main exchange file, the
// per-target file of "compta/Compta 2024.cre" and that file's index, an
// empty part for a file not there. On them run a posting, the entry viewer,
// an undo, the viewer and a posting, as a clerk would; once with the series
// handed over kept as read, once with every file parsed whole as soon as it
// is read. Both runs must leave the same files, and files an operation wrote
// must read again: a file is read whole as written or refused, never read as
// something else. A main file of an earlier version is read leniently and
// may be written again into files the next operation refuses (nothing is
// lost: the refusal comes before any write); that re-reading is held only of
// a folder whose main file is of this version, or is not there yet.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dalvo32/CDalvo32.h"
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/CPostingInfoState.h"
#include "dalvo32/CPostingState.h"
#include "dalvo32/DayNumbers.h"
#include "fuzz/FuzzInput.h"
#include "kestrom/KestromClock.h"
#include "platform/SilentUi.h"

namespace {

// The posting dialog and the note after it are confirmed; every other
// question (another accounting file, an earlier series) is cancelled.
class PostingUi : public platform::SilentUi {
public:
    int RunDialog(int templateId, platform::DialogState&) override
    {
        return templateId == dalvo::CPostingState::kTemplate ||
                       templateId == dalvo::CPostingInfoState::kTemplate
                   ? platform::kOk
                   : platform::kCancel;
    }
};

// An empty part stands for a file not there (a first posting has none).
bool PutFile(const std::string& path, const std::string& bytes)
{
    return bytes.empty() ? unlink(path.c_str()) == 0 || errno == ENOENT : fuzzinput::WriteInput(path, bytes);
}

struct Folder {
    std::string root = fuzzinput::TempFolder("postingfolder");
    std::string document = root + "/Salaires 2024.sal6";
    std::array<std::string, 3> files = {root + "/Salaires 2024.ecs",
                                        root + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs",
                                        root + "/compta/Compta 2024.ecc"};

    Folder()
    {
        const std::string compta = root + "/compta";
        if (mkdir(compta.c_str(), 0700) != 0 || !fuzzinput::WriteInput(compta + "/Compta 2024.cre", "") ||
            !fuzzinput::WriteInput(
                compta + "/Compta 2024.crp",
                "DATEBEG=01.01.2024\nDATEEND=31.12.2024\nBEGIN=COMPTES\nENTRY\nNUMBER=1020\nENTRY\nNUMBER=2270\nENTRY\n"
                "NUMBER=5000\nENTRY\nNUMBER=5700\nEND=\n"))
            std::abort();
    }
};

// Only the accounting file and its plan stay from one run to the next: no
// file a run made (under another name, a twin, a lock) reaches the next.
void ClearFolder(const Folder& folder)
{
    for (const std::string& in : {folder.root, folder.root + "/compta"}) {
        DIR* dir = opendir(in.c_str());
        if (dir == nullptr)
            std::abort();
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != ".." && name != "compta" && name != "Compta 2024.cre" &&
                name != "Compta 2024.crp")
                unlink((in + "/" + name).c_str());
        }
        closedir(dir);
    }
}

class Clerk {
public:
    Clerk(const Folder& folder, bool parseAll, bool rereads)
        : m_folder(folder)
        , m_parseAll(parseAll)
        , m_rereads(rereads)
    {
    }

    void Post(const std::string& amount)
    {
        CDalvo32 posting;
        if (!Open(posting))
            return;
        dalvo::Day date = 0;
        dalvo::DayFromDate(2024, 1, 31, date);
        if (posting.Write(date, "5000", "1020", "S", "Salaires", amount, 0, 0, nullptr, 0) != 0)
            return;
        uint32_t last = 0;
        m_wrote = posting.Check(last, date) == 0;
    }

    void View()
    {
        CDalvo32 posting;
        if (!Open(posting))
            return;
        for (const bool handedOver : {false, true}) {
            dalvo::DisplayFilter filter;
            filter.handedOver = handedOver;
            m_rows += posting.Engine().DisplayRows(filter).size();
        }
        m_wrote = false;
    }

    void Undo()
    {
        CDalvo32 posting;
        if (!Open(posting))
            return;
        uint32_t last = uint32_t(posting.Engine().LastSeries());
        m_wrote = last > 0 && posting.UndoLast(last) == 0;
    }

    size_t Rows() const { return m_rows; }

private:
    // Opens the files; those the operation before wrote must read.
    bool Open(CDalvo32& posting)
    {
        const int opened = posting.File(m_folder.document, 2, nullptr);
        if (opened == dalvo::kFileFailure && m_wrote && m_rereads)
            std::abort();
        if (opened != 0)
            return m_wrote = false;
        if (m_parseAll)
            posting.Engine().ReadKeptSeries();
        return true;
    }

    const Folder& m_folder;
    bool m_parseAll;
    bool m_rereads;
    bool m_wrote = false;
    size_t m_rows = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Folder folder;
    static PostingUi ui;
    platform::SetUi(&ui);
    dalvo::CPostingEngine::SetLockWait(0);
    KestromClock::Set([] { return LocalTime{2024, 2, 29, 9, 0, 0}; });
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::array<std::array<std::string, 3>, 2> after;
    std::array<size_t, 2> rows{};
    for (const bool parseAll : {false, true}) {
        dalvo::CDalvoContext::Get().Reset();
        ClearFolder(folder);
        for (size_t i = 0; i < folder.files.size(); ++i) {
            if (!PutFile(folder.files[i], fuzzinput::Part(text, int(i))))
                return 0;
        }
        const std::string main = fuzzinput::Part(text, 0);
        Clerk clerk(folder, parseAll, main.empty() || main.rfind("#DALVO\t9.1 \t", 0) == 0);
        clerk.Post("200");
        clerk.View();
        clerk.Undo();
        clerk.View();
        clerk.Post("300");
        for (size_t i = 0; i < folder.files.size(); ++i)
            after[parseAll][i] = fuzzinput::ReadFile(folder.files[i]);
        rows[parseAll] = clerk.Rows();
    }
    if (after[0] != after[1] || rows[0] != rows[1])
        std::abort();
    return 0;
}

/*
 * Keeps the library's language, string table, help path and table folder in one process-wide
 * object, with free functions that forward to it or to the platform's user interface. SetLanguage
 * loads a table at once, while Table loads the French one on demand when none is held. One mutex
 * guards the fields; TableFile and LoadTable read the folder without locking, so their caller must
 * already hold it. Tables are handed out as shared pointers, so a reader keeps its own while
 * another thread switches language.
 */
#include "kestrom/CKestromApp.h"

#include <cctype>

#include "kestrom/LogFile.h"
#include "platform/SpecialFolders.h"
#include "platform/StringTable.h"

CKestromApp& CKestromApp::Get()
{
    static CKestromApp app;
    return app;
}

void CKestromApp::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_language = 'F';
    m_table.reset();
    m_helpPath.clear();
    m_tableFolder.clear();
}

char CKestromApp::Language() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_language;
}

std::string CKestromApp::TableFile(char letter) const
{
    const std::string folder =
        m_tableFolder.empty() ? platform::ProgramFolder() + "/resources/kestrom" : m_tableFolder;
    return folder + "/strings-" + letter + ".txt";
}

// Only a table of the library's own version is used: an older or newer one
// would give texts to the wrong numbers.
std::shared_ptr<const platform::StringTable> CKestromApp::LoadTable(char letter) const
{
    auto table = std::make_shared<platform::StringTable>();
    const std::string expected = kVersionText;
    return table->LoadFile(TableFile(letter), &expected) ? table : nullptr;
}

void CKestromApp::SetLanguage(char language)
{
    AnnounceDebug();
    // A value from 0 to 3 indexes FDIE, so 2 gives I; any other value is taken as a letter, so d
    // gives D. The cast matters because toupper is undefined for negative values other than EOF.
    char letter = language >= 0 && language <= 3 ? "FDIE"[int(language)]
                                                 : char(std::toupper(static_cast<unsigned char>(language)));
    std::lock_guard<std::mutex> lock(m_mutex);
    std::shared_ptr<const platform::StringTable> table = LoadTable(letter);
    if (!table) {
        letter = 'F';
        table = LoadTable('F');
    }
    m_language = letter;
    // If the French file fails too, a table with nothing loaded is stored, so Table finds a
    // non-null pointer and does not try the file again.
    m_table = table ? table : std::make_shared<platform::StringTable>();
}

std::shared_ptr<const platform::StringTable> CKestromApp::Table()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_table) {
        // French is built in: without its file, texts show their numbers.
        std::shared_ptr<const platform::StringTable> table = LoadTable('F');
        m_table = table ? table : std::make_shared<platform::StringTable>();
    }
    return m_table;
}

std::string CKestromApp::String(int number)
{
    return Table()->Get(number);
}

std::string CKestromApp::HelpPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_helpPath;
}

void CKestromApp::SetHelpPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_helpPath = path;
}

void CKestromApp::SetTableFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tableFolder = folder;
    m_table.reset();
}

void KestromSetLang(char language)
{
    CKestromApp::Get().SetLanguage(language);
}

std::string KestromString(int number)
{
    return CKestromApp::Get().String(number);
}

int KestromMessage(int number, const std::vector<std::string>& args, platform::Buttons buttons,
                   platform::Icon icon, int defaultButton)
{
    // The temporary shared pointer lives until the call returns, so the table stays alive while
    // the box is open.
    return platform::MessageBoxNumber(*CKestromApp::Get().Table(), number, args, buttons, icon,
                                      defaultButton);
}

void SetBusyCursor(int busy)
{
    platform::Ui().SetBusyCursor(busy != 0);
}

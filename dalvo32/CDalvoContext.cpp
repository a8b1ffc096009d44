#include "dalvo32/CDalvoContext.h"

#include <cctype>

#include "platform/HelpBook.h"
#include "platform/SpecialFolders.h"
#include "platform/StringTable.h"

namespace dalvo {

namespace {

    constexpr int kHelpFileName = 100;

}  // namespace

CDalvoContext& CDalvoContext::Get()
{
    static CDalvoContext context;
    return context;
}

void CDalvoContext::Reset()
{
    *this = CDalvoContext();
}

std::shared_ptr<const platform::StringTable> CDalvoContext::LoadTable(char letter) const
{
    const std::string folder =
        m_tableFolder.empty() ? platform::ProgramFolder() + "/resources/dalvo32" : m_tableFolder;
    auto table = std::make_shared<platform::StringTable>();
    const std::string expected = kVersionText;
    return table->LoadFile(folder + "/strings-" + letter + ".txt", &expected) ? table : nullptr;
}

void CDalvoContext::SetLanguage(char language)
{
    char letter = language >= 0 && language <= 3 ? "FDIE"[int(language)]
                                                 : char(std::toupper(static_cast<unsigned char>(language)));
    std::shared_ptr<const platform::StringTable> table = letter == 'F' ? nullptr : LoadTable(letter);
    if (!table) {
        letter = 'F';
        table = LoadTable('F');
    }
    m_language = letter;
    m_table = table ? table : std::make_shared<platform::StringTable>();
}

std::string CDalvoContext::HelpPath()
{
    const std::string folder = m_programFolder.empty() ? platform::ProgramFolder() : m_programFolder;
    // The pages are the calling program's help book, in the language in use.
    return platform::HelpBookFolder(folder, m_language == 'D') + "/" + Table().Get(kHelpFileName);
}

const platform::StringTable& CDalvoContext::Table()
{
    if (!m_table) {
        // French is built in: without its file, texts show their numbers.
        std::shared_ptr<const platform::StringTable> table = LoadTable('F');
        m_table = table ? table : std::make_shared<platform::StringTable>();
    }
    return *m_table;
}

std::string CDalvoContext::String(int number)
{
    return Table().Get(number);
}

int CDalvoContext::Message(int number, const std::vector<std::string>& args, platform::Buttons buttons,
                           platform::Icon icon)
{
    return platform::MessageBoxNumber(Table(), number, args, buttons, icon);
}

void CDalvoContext::SetTableFolder(const std::string& folder)
{
    m_tableFolder = folder;
    m_table.reset();
}

}  // namespace dalvo

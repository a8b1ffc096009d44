// The editor's "Exporter..." and "Importer...": the working table to an item
// file or a listing, and the items of an item file chosen in dialog 1645
// and merged into the working table.
#include "duzazore/core/CLangState.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/entry/CDefinitionsRubriquesState.h"
#include "duzazore/entry/CImportRubriquesState.h"
#include "duzazore/entry/RubriqueItemFile.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

namespace {

constexpr unsigned kStrImportFilter = 42136;
constexpr unsigned kStrExportFilter = 42137;
constexpr unsigned kStrImportTitle = 42138;
constexpr unsigned kStrExportTitle = 42139;
constexpr int kMsgCannotOpen = 164590001;
constexpr int kMsgNotItemFile = 164590002;
constexpr int kMsgDamaged = 164590003;
constexpr int kMsgNotWritten = 164590004;

// The path is converted from UTF-8 to code page 1252 before it is set into the message.
void Report(int message, const std::string& path)
{
    platform::MessageBoxNumber(LangActiveTable(), message, {platform::Utf8ToCp1252(path)},
                               platform::Buttons::Ok, platform::Icon::Error);
}

}  // namespace

void CDefinitionsRubriquesState::OnExport()
{
    // Edits to the current item sit in the page's controls until they are stored, and the order of
    // the list is separate from the order of the table. Both steps therefore come before the table
    // is written.
    StorePage();
    ApplyListOrder();
    platform::FileChoiceRequest request;
    request.save = true;
    request.defaultExtension = "SRB";
    request.filter = LangString(kStrExportFilter);
    request.title = LangString(kStrExportTitle);
    request.overwritePrompt = true;
    const std::optional<std::string> chosen = platform::ChooseFile(request);
    if (!chosen)
        return;
    // A result here selects the listing format, and the path it returns, not the one chosen, is
    // the one written and reported.
    const std::optional<std::string> listing = itemfile::ListingPath(*chosen);
    const std::string path = listing ? *listing : *chosen;
    platform::Ui().SetBusyCursor(true);
    const bool written =
        listing ? itemfile::WriteListing(m_table, path) : itemfile::WriteItemFile(m_table, path);
    platform::Ui().SetBusyCursor(false);
    if (!written)
        Report(kMsgNotWritten, path);
}

void CDefinitionsRubriquesState::OnImport()
{
    platform::FileChoiceRequest request;
    request.defaultExtension = "SRB";
    request.filter = LangString(kStrImportFilter);
    request.title = LangString(kStrImportTitle);
    request.mustExist = true;
    const std::optional<std::string> path = platform::ChooseFile(request);
    // A cancelled file choice is tested first, so it does not trigger the store. A refused store
    // ends the import before the file is read.
    if (!path || !StorePage())
        return;
    ApplyListOrder();
    CRubriqueTable imported;
    platform::Ui().SetBusyCursor(true);
    const itemfile::ReadResult read = itemfile::ReadItemFile(*path, imported);
    platform::Ui().SetBusyCursor(false);
    switch (read) {
    case itemfile::ReadResult::kOk:
        break;
    case itemfile::ReadResult::kOpenFailed:
        Report(kMsgCannotOpen, *path);
        return;
    case itemfile::ReadResult::kNotItemFile:
        Report(kMsgNotItemFile, *path);
        return;
    case itemfile::ReadResult::kDamaged:
        Report(kMsgDamaged, *path);
        return;
    }
    // The dialog works on the same imported table that is later given to Merge, which has no
    // access to the dialog. What the user chose must therefore be carried by the tables.
    CImportRubriquesState dialog(imported, m_table);
    std::string program;
    if (m_maker && FindCompareProgram(program) == 1)
        dialog.m_compareProgram = program;
    if (platform::Ui().RunDialog(CImportRubriquesState::kTemplate, dialog) != platform::kOk)
        return;
    // An OK that merges nothing leaves the flag as it was, so it does not by itself make the
    // editor ask on closing.
    if (CImportRubriquesState::Merge(imported, m_table) > 0)
        m_modified = true;
    // The slots hold plain pointers to the table's items, and the merge may have changed those
    // items. The flag must be set before FillList runs.
    m_reloadSlots = true;
    FillList(-2);
}

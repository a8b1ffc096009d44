#include "quillfen/CSuiteOpenState.h"

#include <strings.h>

#include <algorithm>

#include "platform/UiService.h"
#include "quillfen/CQuillfenApp.h"
#include "quillfen/CSuiteNewYearState.h"
#include "quillfen/SuiteDocType.h"
#include "quillfen/SuiteFolder.h"
#include "quillfen/SuiteNames.h"

namespace quillfen {

namespace {

    constexpr int kStrExample = 1020;         // "Exemple"
    constexpr int kStrExampleWarning = 1022;  // "ATTENTION\n\nCeci est un fichier d'exemple..."
    constexpr int kStrNoExample = 1042;       // "Il n'y a pas de fichier exemple..."
    constexpr int kStrSosTitle = 1043;        // "Ouvrir SOS"
    constexpr int kTypeWithoutNewYear = 2;

    void Tell(int number, platform::Icon icon)
    {
        const CQuillfenApp& app = CQuillfenApp::Get();
        platform::MessageBoxRequest box;
        box.text = app.Text(number);
        box.caption = app.Title();
        box.icon = icon;
        box.stringNumber = number;
        platform::Ui().ShowMessageBox(box);
    }

}  // namespace

CSuiteOpenState::CSuiteOpenState(std::string folder, int mode, std::string path)
    : m_folder(std::move(folder))
    , m_mode(mode)
    , m_year(SuiteYearOfName(path))
    , m_chosen(std::move(path))
{
}

int CSuiteOpenState::Template() const
{
    return kWindowBase + (CQuillfenApp::Get().German() ? kGerman : kFrench);
}

std::string CSuiteOpenState::Title() const
{
    return m_mode == kModeSos ? CQuillfenApp::Get().Text(kStrSosTitle) : std::string();
}

bool CSuiteOpenState::NewYearButtonShown() const
{
    return CQuillfenApp::Get().Type() != kTypeWithoutNewYear;
}

void CSuiteOpenState::FillEntries()
{
    const SuiteDocType& type = DocType(CQuillfenApp::Get().Type());
    m_entries.clear();
    if (type.fixedEntry != nullptr) {
        m_entries.push_back({type.fixedEntry, std::string()});
        return;
    }
    for (const std::string& name : SuiteFindFiles(m_folder, type.listPattern)) {
        const size_t dot = name.rfind('.');
        m_entries.push_back({name, dot != std::string::npos && dot >= 4 ? name.substr(dot - 4, 4) : ""});
    }
}

void CSuiteOpenState::Open()
{
    const CQuillfenApp& app = CQuillfenApp::Get();
    FillEntries();
    const bool fixed = DocType(app.Type()).fixedEntry != nullptr;
    m_rows.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        std::string text = app.TypeName();
        if (!fixed)
            text += " " + m_entries[i].yearText;
        // An old and a new file of one year make one row: both open the
        // same year's document.
        const bool seen =
            std::any_of(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.text == text; });
        if (!seen)
            m_rows.push_back({text, int(i)});
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) {
        return strcasecmp(a.text.c_str(), b.text.c_str()) < 0;
    });
    m_rows.insert(m_rows.begin(), Row{app.Text(kStrExample), -1});
    m_selected = -1;
    for (size_t i = 1; i < m_rows.size() && m_selected < 0; ++i)
        if (m_year != 0 && SuiteYearOfName(m_entries[size_t(m_rows[i].entry)].fileName) == m_year)
            m_selected = int(i);
    // The new-year dialog starts from the proposed document's year.
    m_year = SuiteYearOfName(m_chosen);
}

bool CSuiteOpenState::Ok()
{
    const int type = CQuillfenApp::Get().Type();
    if (m_flags & kFlagNewYear) {
        m_chosen = SuiteYearDocPath(m_folder, type, m_year);
        return true;
    }
    if (!OkEnabled())
        return false;
    const Row& row = m_rows[size_t(m_selected)];
    if (row.entry < 0) {
        const std::string example = SuiteFindExample(m_folder, type);
        if (example.empty()) {
            Tell(kStrNoExample, platform::Icon::Warning);
            return false;
        }
        Tell(kStrExampleWarning, platform::Icon::Warning);
        m_flags |= kFlagExample;
        m_chosen = example;
        return true;
    }
    // Rebuilt from the year, so that an old file's row names the year's
    // document of today's form.
    const std::string& name = m_entries[size_t(row.entry)].fileName;
    m_chosen = DocType(type).fixedEntry != nullptr ? m_folder + m_chosen
                                                   : SuiteYearDocPath(m_folder, type, SuiteYearOfName(name));
    return true;
}

int CSuiteOpenState::RunNewYearStep()
{
    const CQuillfenApp& app = CQuillfenApp::Get();
    CSuiteNewYearState years(m_folder, app.Type(), m_year, app.CurrentYear());
    if (platform::Ui().RunDialog(CSuiteNewYearState::Template(app.German()), years) != platform::kOk ||
        !years.OkEnabled())
        return 2;
    m_year = years.ChosenYear();
    m_flags |= kFlagNewYear;
    m_chosen = SuiteYearDocPath(m_folder, app.Type(), m_year);
    return 1;
}

bool CSuiteOpenState::NewYear()
{
    return RunNewYearStep() == 1 && Ok();
}

}  // namespace quillfen

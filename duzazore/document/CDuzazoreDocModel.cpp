// What a merge from the model leaves to outside parts: the update of the
// items, and the news of the model's new sections.
#include <utility>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CNotesState.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

namespace {

CDuzazoreDoc::NotesAsker& Notes()
{
    static CDuzazoreDoc::NotesAsker asker;
    return asker;
}

CDuzazoreDoc::ModelItemUpdater& Updater()
{
    static CDuzazoreDoc::ModelItemUpdater updater = &CDuzazoreDoc::UpdateItemsFromModel;
    return updater;
}

// The line without its language prefix, and the language it names: 0 French,
// 1 German, -1 both.
int SplitLanguage(std::string& line)
{
    if (line.size() >= 2 && line[1] == ':' && (line[0] == 'F' || line[0] == 'D')) {
        const int language = line[0] == 'D' ? 1 : 0;
        line.erase(0, 2);
        return language;
    }
    return -1;
}

}  // namespace

void CDuzazoreDoc::SetNotesAsker(NotesAsker asker)
{
    Notes() = std::move(asker);
}

void CDuzazoreDoc::SetModelItemUpdater(ModelItemUpdater updater)
{
    Updater() = std::move(updater);
}

const CDuzazoreDoc::ModelItemUpdater& CDuzazoreDoc::ModelItemUpdate()
{
    return Updater();
}

void CDuzazoreDoc::ShowModelNews(const std::string& modelHistory)
{
    const std::string text = "\n" + modelHistory;
    const int uiLanguage = CLangState::Instance().Current() == 1 ? 1 : 0;
    std::string newTitles;
    std::string shown;
    size_t at = text.find("\n[");
    while (at != std::string::npos) {
        const size_t titleEnd = text.find(']', at + 2);
        if (titleEnd == std::string::npos)
            break;
        const std::string title = text.substr(at + 1, titleEnd - at);
        const bool isNew = m_history.find(title) == std::string::npos;
        if (isNew)
            newTitles += title + "\r\n";
        size_t lineStart = text.find('\n', titleEnd);
        size_t next = std::string::npos;
        while (lineStart != std::string::npos && lineStart + 1 < text.size()) {
            ++lineStart;
            size_t lineEnd = text.find('\n', lineStart);
            std::string line = text.substr(lineStart, lineEnd == std::string::npos ? std::string::npos
                                                                                   : lineEnd - lineStart);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && (line[0] == '<' || line[0] == '[')) {
                next = line[0] == '[' ? lineStart - 1 : text.find("\n[", lineStart);
                break;
            }
            const int language = SplitLanguage(line);
            if (language != 1)
                m_newsFrench += line + "\r\n";
            if (language != 0)
                m_newsGerman += line + "\r\n";
            if (isNew && (language == -1 || language == uiLanguage) && !line.empty())
                shown += line + "\r\n";
            lineStart = lineEnd;
        }
        at = next;
    }
    if (shown.empty())
        return;
    // The box that marks the messages as read starts ticked; without a notes
    // dialog they count as read.
    if (!Notes() || Notes()(shown)) {
        m_history = newTitles + m_history;
        SetModifiedFlag(1);
    }
}

void CDuzazoreDoc::UpdateItemsFromModel(CRubriqueTable& items, CRubriqueTable& model,
                                        const std::string& modelTabIds, const std::string& source)
{
    // The report is the maker's: a user's file takes the model silently.
    if (!CDocumentContext::Get().makerMode) {
        items.UpdateFromModelFile(model, modelTabIds);
        return;
    }
    std::string program;
    const bool compare = FindCompareProgram(program) == 1;
    CRubriqueTable::UpdateDumps dumps;
    const std::string report = items.UpdateFromModelFile(model, modelTabIds, compare ? &dumps : nullptr);
    if (report.empty())
        return;
    CNotesState notes;
    notes.m_text = "Fichier mod\xE8le: " + platform::Utf8ToCp1252(source) + "\r\n" + report;
    notes.m_readMark = -1;
    if (compare && !dumps.before.empty())
        notes.SetCompare(program, dumps.before, dumps.after);
    platform::Ui().RunDialog(CNotesState::kTemplate, notes);
}

#include "duzazore/shell/CDocManagerEx.h"

#include <algorithm>

#include "duzazore/core/CLangState.h"
#include "duzazore/shell/CDocTemplate.h"
#include "duzazore/shell/CShellDocument.h"
#include "platform/UiService.h"

namespace {

bool g_recoveryMode = false;

}  // namespace

std::string PromptFilter(const std::string& lines)
{
    std::string filter = lines;
    std::replace(filter.begin(), filter.end(), '\n', '|');
    return filter + "|";
}

std::string FirstExtension(const std::string& lines)
{
    const size_t pattern = lines.find('\n');
    const size_t dot = lines.find("*.", pattern == std::string::npos ? 0 : pattern);
    if (pattern == std::string::npos || dot == std::string::npos)
        return std::string();
    const size_t end = lines.find('\n', dot);
    return lines.substr(dot + 2, end == std::string::npos ? std::string::npos : end - dot - 2);
}

CDocManagerEx::CDocManagerEx() = default;
CDocManagerEx::~CDocManagerEx() = default;

bool CDocManagerEx::RecoveryMode()
{
    return g_recoveryMode;
}

void CDocManagerEx::SetRecoveryMode(bool on)
{
    g_recoveryMode = on;
}

void CDocManagerEx::AddTemplate(std::unique_ptr<CDocTemplate> docTemplate)
{
    m_templates.push_back(std::move(docTemplate));
}

std::optional<std::string> CDocManagerEx::DoPromptFileName(const std::string& fileName, int titleId,
                                                           bool open)
{
    const std::string filters = LangString(open ? kOpenFilters : kSaveFilters);
    platform::FileChoiceRequest request;
    request.save = !open;
    request.title = LangString(titleId);
    request.filter = PromptFilter(filters);
    request.defaultExtension = FirstExtension(filters);
    request.initialFile = fileName;
    request.mustExist = open;
    request.overwritePrompt = true;
    m_readOnly = false;
    if (open) {
        request.readOnlyBox = LangString(kReadOnlyBox);
        request.readOnly = &m_readOnly;
    }
    return platform::ChooseFile(request);
}

CShellDocument* CDocManagerEx::OnFileOpen()
{
    const auto path = DoPromptFileName(std::string(), RecoveryMode() ? kRecoveryOpenTitle : kOpenTitle, true);
    if (!path) {
        SetRecoveryMode(false);
        return nullptr;
    }
    return OpenDocumentFile(*path);
}

CShellDocument* CDocManagerEx::OpenDocumentFile(const std::string& path)
{
    CDocTemplate* best = nullptr;
    for (const auto& docTemplate : m_templates) {
        CShellDocument* open = nullptr;
        switch (docTemplate->MatchDocType(path, open)) {
        case CDocTemplate::kAlreadyOpen:
            if (RecoveryMode()) {
                platform::MessageBoxNumber(LangActiveTable(), kAlreadyOpenMessage, {}, platform::Buttons::Ok,
                                           platform::Icon::Warning);
                SetRecoveryMode(false);
                return nullptr;
            }
            if (m_activate)
                m_activate(*open);
            return open;
        case CDocTemplate::kYesAttempt:
            best = best ? best : docTemplate.get();
            break;
        case CDocTemplate::kNoAttempt:
            break;
        }
    }
    if (!best && !m_templates.empty())
        best = m_templates.front().get();
    CShellDocument* document = best ? best->OpenDocumentFile(path) : nullptr;
    if (document)
        m_recent.Add(path);
    return document;
}

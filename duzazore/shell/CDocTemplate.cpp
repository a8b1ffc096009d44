#include "duzazore/shell/CDocTemplate.h"

#include <algorithm>
#include <strings.h>

#include "duzazore/shell/CShellDocument.h"
#include "duzazore/shell/SamePath.h"

CDocTemplate::CDocTemplate(Factory factory, std::vector<std::string> extensions)
    : m_factory(std::move(factory))
    , m_extensions(std::move(extensions))
{
}

CDocTemplate::~CDocTemplate() = default;

CDocTemplate::Confidence CDocTemplate::MatchDocType(const std::string& path, CShellDocument*& open) const
{
    open = nullptr;
    for (const auto& document : m_documents) {
        if (!document->PathName().empty() && SamePath(document->PathName(), path)) {
            open = document.get();
            return kAlreadyOpen;
        }
    }
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return kNoAttempt;
    const std::string extension = path.substr(dot + 1);
    const bool known = std::any_of(m_extensions.begin(), m_extensions.end(), [&](const std::string& own) {
        return strcasecmp(own.c_str(), extension.c_str()) == 0;
    });
    return known ? kYesAttempt : kNoAttempt;
}

CShellDocument* CDocTemplate::OpenDocumentFile(const std::string& path)
{
    auto document = m_factory();
    if (!document || !document->OnOpenDocument(path))
        return nullptr;
    document->SetPathName(path);
    document->SetModifiedFlag(false);
    return Keep(std::move(document));
}

CShellDocument* CDocTemplate::NewDocument()
{
    auto document = m_factory();
    if (!document || !document->OnNewDocument())
        return nullptr;
    return Keep(std::move(document));
}

void CDocTemplate::CloseDocument(CShellDocument* document)
{
    std::erase_if(m_documents, [&](const auto& kept) { return kept.get() == document; });
}

CShellDocument* CDocTemplate::Keep(std::unique_ptr<CShellDocument> document)
{
    m_documents.push_back(std::move(document));
    return m_documents.back().get();
}

#pragma once
// Makes and keeps the documents of one kind: it knows their file extensions
// and tells whether a file is already open in one of them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CShellDocument;

class CDocTemplate {
public:
    using Factory = std::function<std::unique_ptr<CShellDocument>()>;
    enum Confidence { kNoAttempt, kYesAttempt, kAlreadyOpen };

    // Extensions without the dot ("sal6", "sal").
    CDocTemplate(Factory factory, std::vector<std::string> extensions);
    ~CDocTemplate();

    // kAlreadyOpen (open set) when a document holds the same file, whatever
    // spelling names it; kYesAttempt for a file of this kind.
    Confidence MatchDocType(const std::string& path, CShellDocument*& open) const;

    // A new document read from the file, nullptr when it cannot be read.
    CShellDocument* OpenDocumentFile(const std::string& path);
    // A new empty document, nullptr when it refused to start.
    CShellDocument* NewDocument();
    void CloseDocument(CShellDocument* document);
    const std::vector<std::unique_ptr<CShellDocument>>& Documents() const { return m_documents; }

private:
    CShellDocument* Keep(std::unique_ptr<CShellDocument> document);

    Factory m_factory;
    std::vector<std::string> m_extensions;
    std::vector<std::unique_ptr<CShellDocument>> m_documents;
};

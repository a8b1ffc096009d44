#include "quillfen/QuillfenExports.h"

#include <cstring>
#include <string>

#include "quillfen/CQuillfenApp.h"
#include "quillfen/QuillfenOpen.h"
#include "quillfen/SuiteFolder.h"
#include "quillfen/SuiteNames.h"

namespace {

using quillfen::kPathBuffer;

// The caller's text, read no further than its buffer; a text without its
// end inside the buffer counts as empty.
std::string In(const char* text)
{
    if (text == nullptr)
        return std::string();
    const size_t length = strnlen(text, kPathBuffer);
    return length == size_t(kPathBuffer) ? std::string() : std::string(text, length);
}

// True when the text fitted; else the buffer holds an empty text.
bool Out(const std::string& text, char* out)
{
    if (out == nullptr)
        return false;
    const bool fits = text.size() < size_t(kPathBuffer);
    const size_t length = fits ? text.size() : 0;
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
    return fits;
}

}  // namespace

int32_t QuillfenGetVersion()
{
    return quillfen::kInterfaceVersion;
}

void QuillfenSetProg(char language, int32_t type)
{
    quillfen::CQuillfenApp::Get().SetProgram(language, type);
}

void QuillfenWorkingDir(char* out)
{
    Out(quillfen::SuiteWorkingDir(quillfen::CQuillfenApp::Get().Type()), out);
}

void QuillfenGetDocumentName(const char* path, char* out)
{
    Out(quillfen::SuiteDocumentName(In(path)), out);
}

void QuillfenGetSaveModifiedText(const char* path, char* out)
{
    Out(quillfen::SuiteSaveModifiedText(In(path)), out);
}

int32_t QuillfenChooseDocument(int32_t mode, int32_t* flags, char* path, int32_t* year)
{
    if (flags == nullptr || path == nullptr || year == nullptr)
        return quillfen::kCancelled;
    std::string chosen = In(path);
    int chosenFlags = 0;
    int chosenYear = *year;
    const int result = quillfen::QuillfenChoose(mode, chosenFlags, chosen, chosenYear);
    *year = chosenYear;
    if (result != quillfen::kChosen)
        return result;
    // A path that does not fit is not chosen: a cut one names another file.
    if (chosen.size() >= size_t(kPathBuffer))
        return quillfen::kCancelled;
    Out(chosen, path);
    *flags = chosenFlags;
    return result;
}

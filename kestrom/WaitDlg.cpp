/*
 * Drives a CWaitState through an untyped handle: WaitDlgOpen creates and opens it, the setters
 * pass their values on, and WaitDlgClose deletes it. The caller owns the handle and must not use
 * it after closing.
 */
#include "kestrom/WaitDlg.h"

#include "kestrom/CKestromApp.h"
#include "kestrom/CWaitState.h"
#include "kestrom/TextFunctions.h"

namespace {

constexpr int kFirstOperation = 1400;
constexpr int kRecomputeExtraction = 1405;
constexpr int kExtraction = 2;

CWaitState* Window(void* handle)
{
    return static_cast<CWaitState*>(handle);
}

}  // namespace

void* WaitDlgOpen()
{
    auto* window = new CWaitState(CWaitState::kOperationTemplate);
    window->Open2();
    return window;
}

void WaitDlgSetRange(void* handle, long n)
{
    if (handle)
        Window(handle)->SetRange(n);
}

void WaitDlgSetText(void* handle, int stringNumber)
{
    if (handle)
        Window(handle)->SetText(stringNumber);
}

void WaitDlgSetProgress(void* handle, long n)
{
    if (handle)
        Window(handle)->SetProgress(n);
}

void WaitDlgSetProgressCount(void* handle, int a, int b)
{
    if (handle)
        Window(handle)->SetProgressCount(a, b);
}

long WaitDlgGetProgress(void* handle)
{
    return handle ? Window(handle)->GetProgress() : 0;
}

std::string WaitDlgOperText(int operation, const char* name)
{
    std::string value = name ? name : "";
    int number = kFirstOperation + operation;
    // The '@' is a mark and not part of the name, so it is removed before the name is shown.
    if (operation == kExtraction && !value.empty() && value[0] == '@') {
        number = kRecomputeExtraction;
        value.erase(0, 1);
    }
    std::string text = KestromString(number);
    // The blank goes in with the quotes, so a missing name leaves neither a gap nor empty quotes.
    ReplaceParam(text, value.empty() ? std::string() : " \"" + value + "\"", 1);
    return text;
}

void WaitDlgSetOper(void* handle, int operation, const char* name)
{
    if (handle)
        Window(handle)->SetOper(WaitDlgOperText(operation, name).c_str(), 0);
}

void WaitDlgClose(void* handle)
{
    // Deleting a null pointer does nothing, so this needs no test of the handle.
    delete Window(handle);
}

/*
 * Turns engine failures and notices into message boxes and, except for assertions, log lines.
 * ReportError shows and logs a shortened report and returns; FatalError reuses it, waits for the
 * log and ends the process. The answer to a box is not looked at, so the user's choice changes
 * nothing here.
 */
#include "gralm32/GralmReport.h"

#include <cstdio>
#include <cstdlib>

#include "kestrom/CLogState.h"
#include "kestrom/LogFile.h"
#include "platform/UiService.h"

namespace gralm {

namespace {

    constexpr size_t kMaxReportLength = 251;
    constexpr int kLogWaitMs = 2000;

}  // namespace

void Assert(const char* condition, const char* module, int line)
{
    char text[512];
    std::snprintf(text, sizeof text, "%s: File %s, Line %d\nCondition: %s", "Gralm", module, line, condition);
    platform::MessageBox(text, platform::Buttons::AbortRetryIgnore, platform::Icon::Error,
                         "Erreur fatale dans Gralm !");
}

void ReportError(const std::string& text, const char* module, int line)
{
    std::string report = text + "\n" + module + ":" + std::to_string(line);
    // The cut takes the end, so a text of 251 characters or more leaves no room for module and
    // line.
    if (report.size() > kMaxReportLength)
        report.resize(kMaxReportLength);
    platform::MessageBox(report, platform::Buttons::Ok, platform::Icon::None,
                         "Erreur fatale dans la base de donn\xE9"
                         "es");
    LogFileGralm(report.c_str(), 1);
}

void FatalError(const std::string& text, const char* module, int line)
{
    ReportError(text, module, line);
    CLogState::Get().WaitIdle(kLogWaitMs);  // the log line is written by its own thread
    // _Exit runs no destructors or atexit handlers, so the wait for the log has to come before it.
    std::_Exit(3);
}

void Notice(const std::string& text, bool information)
{
    platform::MessageBox(text, platform::Buttons::Ok,
                         information ? platform::Icon::Information : platform::Icon::None, "Gralm32");
    LogFileGralm(text.c_str(), 1);
}

}  // namespace gralm

/*
 * Shows the recovery dialog and the access-file information, and makes the shortened paths, file
 * dates and backup names that go with them. SosOpen sets the help path, picks the message by type,
 * fills one state with the candidate files and only then runs the dialog; the state turns the
 * dialog's answer into the result. Messages, day and month names and the date pattern come from
 * the string table by number.
 */
#include "kestrom/SosOpen.h"

#include <sys/stat.h>

#include <ctime>

#include "kestrom/CKestromApp.h"
#include "kestrom/CSosInfoState.h"
#include "kestrom/CSosOpenState.h"
#include "kestrom/HelpDriver.h"
#include "platform/Cp1252.h"

namespace {

constexpr int kShortNameLimit = 47;
constexpr int kDatePattern = 1218;
constexpr int kMonthNames = 50300;
constexpr int kDayNames = 50310;
constexpr int kRescueMessage = 42328;
constexpr int kFailedMessage = 42329;

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Item n (from 0) of a comma-separated list, without its surrounding blanks.
std::string ListItem(const std::string& list, int n)
{
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = list.find(',', start);
        if (start == std::string::npos)
            return std::string();
        ++start;
    }
    // For the last item find gives npos, and the length then reaches past the end, which substr
    // cuts to what is there. In "a, b" item 1 starts at 2 and comes out as "b".
    std::string item = list.substr(start, list.find(',', start) - start);
    const size_t first = item.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return item.substr(first, item.find_last_not_of(' ') - first + 1);
}

// The pattern's "%s" and "%d" directives (with a width and '0' padding)
// filled from the values in order. The pattern is a table text: it is read
// here, never given to printf.
std::string FillPattern(const std::string& pattern, const std::vector<std::string>& values)
{
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        size_t j = i + 1;
        const bool zero = pattern[j] == '0';
        // The digits after '%' give the width, and a leading zero adds nothing to it: "%02d" with
        // "5" gives "05". A longer value is kept whole.
        size_t width = 0;
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9')
            width = width * 10 + static_cast<size_t>(pattern[j++] - '0');
        if (j < pattern.size() && (pattern[j] == 's' || pattern[j] == 'd')) {
            // A directive beyond the last value is filled with an empty text, still padded to its
            // width.
            std::string value = next < values.size() ? values[next++] : std::string();
            if (value.size() < width)
                value.insert(0, width - value.size(), zero ? '0' : ' ');
            out += value;
            i = j;
        } else if (pattern[j] == '%') {
            out += '%';
            i = j;
        } else {
            // An unknown directive stays as it is: the '%' is written here, and the loop then goes
            // on with the characters after it.
            out += '%';
        }
    }
    return out;
}

}  // namespace

CDllString ShortName(const char* path, int n)
{
    const std::string p = path ? path : "";
    if (static_cast<int>(p.size()) <= n)
        return CDllString(p);
    // d is the place of the first separator less 2. The search starts at 2 to pass a drive letter
    // or the leading separators of a network path. Without a separator d stays -1 and the head is
    // two characters.
    long d = -1;
    for (size_t i = 2; i < p.size(); ++i) {
        if (IsSeparator(p[i])) {
            d = static_cast<long>(i) - 2;
            break;
        }
    }
    const std::string head = p.substr(0, static_cast<size_t>(d + 3));
    // Head (d + 3), "..." and tail share n: for a path beginning "C:\data\" and n 47, d is 0, the
    // head takes 3 and 41 are left for the tail.
    const long count = n - d - 6;
    std::string tail = count > 0 ? p.substr(p.size() - std::min<size_t>(p.size(), count)) : std::string();
    const size_t cut = tail.find_first_of("\\/");
    // The tail may start inside a folder name, so that partial name is dropped. A tail without a
    // separator, from inside a long file name, stays uncut.
    if (cut != std::string::npos)
        tail.erase(0, cut);
    return CDllString(head + "..." + tail);
}

std::string FileDateText(const char* path)
{
    struct stat st { };
    if (!path || stat(path, &st) != 0)
        return std::string();
    std::tm local{};
    const std::time_t time = st.st_mtime;
    localtime_r(&time, &local);
    // tm_wday counts from Sunday as 0, so Sunday becomes (0 + 6) % 7 = 6, the list's last item.
    const std::string day = ListItem(KestromString(kDayNames), (local.tm_wday + 6) % 7);  // Monday first
    const std::string month = ListItem(KestromString(kMonthNames), local.tm_mon);
    // FillPattern takes the values by position, so the pattern of each language must use them in
    // this order.
    return FillPattern(KestromString(kDatePattern),
                       {day, std::to_string(local.tm_mday), month, std::to_string(local.tm_year + 1900),
                        std::to_string(local.tm_hour), std::to_string(local.tm_min),
                        std::to_string(local.tm_sec)});
}

std::string OlderAutoBackup(const std::string& lastAuto)
{
    const size_t at = lastAuto.find("Autosave0.");
    if (at == std::string::npos)
        return std::string();
    std::string older = lastAuto;
    // The digit stands 8 characters after the start of the word.
    older[at + 8] = '1';
    return older;
}

int SosOpen(const char* help, const char* file, int choice, const std::vector<std::string>& current,
            const std::vector<std::string>& previous, const std::vector<std::string>& local,
            const std::string& lastAuto, int type)
{
    SetHelpPath(help);
    std::string message;
    if (type == 1)
        message = KestromString(kRescueMessage);
    else if (type == 2)
        message = KestromString(kFailedMessage);
    // The path is shortened as the message shows it, in the program's characters.
    const std::string shown = platform::Utf8ToCp1252(file ? file : "");
    // After the conversion each character is one byte, so the limit counts characters and the cut
    // cannot split one.
    CSosOpenState state(message, ShortName(shown.c_str(), kShortNameLimit).str(), choice);
    // The option numbers do not follow the order of the parameters: previous goes to 3 and local
    // to 1.
    state.SetFromList(0, current);
    state.SetFromList(1, local);
    state.SetFromFile(2, lastAuto);
    state.SetFromList(3, previous);
    state.SetFromFile(CSosOpenState::kOlderBackup, OlderAutoBackup(lastAuto));
    state.Initialise();
    return state.Result(platform::Ui().RunDialog(CSosOpenState::kTemplate, state));
}

void SosInfo(const char* help, const char* file, const char* dataFolder, const char* dataFiles)
{
    SetHelpPath(help);
    CSosInfoState state(file ? file : "", dataFolder ? dataFolder : "", dataFiles ? dataFiles : "");
    platform::Ui().RunDialog(CSosInfoState::kTemplate, state);
}

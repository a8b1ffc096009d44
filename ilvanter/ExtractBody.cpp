#include "ilvanter/ExtractBody.h"

#include <strings.h>

#include "ilvanter/Trimmed.h"

namespace ilvanter {

void ReplaceAll(std::string& text, const std::string& old, const std::string& with)
{
    if (old.empty())
        return;
    // A replacement can join with the characters before it into a new
    // occurrence ("<<p>p>"), so the search goes back as far as one could
    // begin; a new text that holds the old one is searched past instead.
    const bool holdsOld = with.find(old) != std::string::npos;
    for (size_t at = text.find(old); at != std::string::npos;) {
        text.replace(at, old.size(), with);
        const size_t back = old.size() - 1;
        at = text.find(old, holdsOld ? at + with.size() : (at > back ? at - back : 0));
    }
}

void ExtractBody(std::string& text)
{
    std::string body;
    bool inBody = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (!inBody) {
            inBody = strncasecmp(line.c_str(), "<body", 5) == 0;
            continue;
        }
        if (strcasecmp(line.c_str(), "</body>") == 0)
            break;
        ReplaceAll(line, "<p>", "");
        ReplaceAll(line, "</p>", "");
        body += line;
        body += ' ';
    }
    text = std::move(body);
}

}  // namespace ilvanter

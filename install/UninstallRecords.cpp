#include "install/UninstallRecords.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::string EscapeRecordText(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string UnescapeRecordText(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[i + 1];
        if (next == 'n' || next == 'r' || next == '\\') {
            out += next == 'n' ? '\n' : (next == 'r' ? '\r' : '\\');
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<LogRecord> ParseUninstallLog(const std::string& bytes)
{
    std::vector<LogRecord> records;
    size_t start = 0;
    while (start < bytes.size()) {
        // A record holds no raw line feed or carriage return: any run of
        // them (LF, CR LF, CR CR LF, CR) ends a line.
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (line.size() >= 2 && line[0] == '.' && line[1] >= 'A' && line[1] <= 'Z')
            records.push_back(LogRecord{line[1], UnescapeRecordText(line.substr(2))});
    }
    return records;
}

bool ReadLogBytes(const std::string& path, std::string& bytes)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st { };
    if (fd < 0)
        return false;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bytes.clear();
    char block[65536];
    ssize_t n = 0;
    while (ok && (n = read(fd, block, sizeof block)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            bytes.append(block, static_cast<size_t>(n));
    }
    close(fd);
    return ok;
}

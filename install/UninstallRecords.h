#pragma once
// The records of an uninstall log: one a line, a full stop, the record's
// letter and its text. Inside a text a line feed is written "\n", a carriage
// return "\r" and a backslash "\\", so that every record is one line.
#include <string>
#include <vector>

struct LogRecord {
    char kind = 0;  // 'D', 'E', 'F', 'R', 'L', 'X', 'C', 'M', 'P', 'A', 'B', 'G', 'Z'
    std::string text;
};

std::string EscapeRecordText(const std::string& text);
std::string UnescapeRecordText(const std::string& text);
// The bytes of a log file, a regular file reached through no link; false
// when it cannot be read.
bool ReadLogBytes(const std::string& path, std::string& bytes);
// The records of a log's bytes; lines that are no record (a full stop and a
// capital letter) are passed over.
std::vector<LogRecord> ParseUninstallLog(const std::string& bytes);

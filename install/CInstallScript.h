#pragma once
// The model of an install script: what each section filed. Texts are UTF-8.
// Lists and texts are emptied before each reading; values keep what an
// earlier reading gave until a line of this reading replaces them.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "install/ScriptSections.h"

class CInstallScript {
public:
    // The lines of a list section (by its plain section number).
    const std::vector<std::string>& List(int section) const;
    std::vector<std::string>& List(int section) { return m_lists[section]; }
    // The text of a value or text section.
    const std::string& Value(int section) const;
    std::string& Value(int section) { return m_values[section]; }
    bool Flag(int section) const { return m_flags.count(section) != 0; }
    void SetFlag(int section, bool on);
    // True when this reading filed a content line into the section.
    bool Filed(int section) const { return m_filed.count(section) != 0; }

    // What a new reading starts from.
    void BeginReading();
    void MarkFiled(int section) { m_filed.insert(section); }

    int64_t size = 0;  // [SIZE], bytes
    int image = 143;   // [IMAGE]
    int red = 0, green = 0, blue = 255;
    char language = 'F';
    std::string scriptPath;    // found by the first reading, reused later
    bool patch = false;        // a [PATCH] version line was taken
    bool installOver = false;  // an installed copy may be overwritten

private:
    std::map<int, std::vector<std::string>> m_lists;
    std::map<int, std::string> m_values;
    std::set<int> m_flags;
    std::set<int> m_filed;
};

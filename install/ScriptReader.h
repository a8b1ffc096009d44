#pragma once
// The reader of an install script: finds the file, cleans each line, runs
// the "#if" preprocessor, recognises the section headers and files every
// content line into the context's script model, then checks the result.
#include <string>
#include <vector>

class CInstallContext;

class CScriptReader {
public:
    explicit CScriptReader(CInstallContext& context);

    // 0 when the script was read and passed its checks; 1 when the
    // installation must stop (a message has been shown).
    int Read();
    // Reads script text (Windows-1252) as the file's content.
    int ReadText(const std::string& bytes);

    // -1: not a header; 0: a header (section set, 0 for a flag); 2: a header
    // skipped with its lines (section 2110); 1: the script is refused.
    int ParseSectionHeader(const std::string& line, int& section);
    // The value of a "#if" line.
    bool EvalCondition(const std::string& line);
    // Appends one [FILES] line, a wildcard entry as one line per file found.
    void ExpandWildcardEntry(const std::string& line, std::vector<std::string>& list);

private:
    // false when the line refuses the script.
    bool FileLine(const std::string& line);
    bool Preprocess(const std::string& line);
    int CheckSections();
    int ReadWorkingDir();

    CInstallContext& m_context;
    int m_section = 0;
    int m_state = 2;  // 2 lines processed, 0 inside a false "#if", 1 inside the "#else" of a true one
    bool m_eof = false;
};

// Cuts the line at its first ";" and trims blanks (not tabs) at both ends.
std::string CleanScriptLine(const std::string& line);

#pragma once
// The library's state while it is loaded: the document type and the language
// the calling program set, the program title (the caption of the library's
// boxes) and the library's own text table, French at 1000 and up, German at
// the same numbers plus 1000. One per process.
#include <functional>
#include <string>

#include "platform/StringTable.h"

namespace quillfen {

class CQuillfenApp {
public:
    static constexpr int kNameBase = 1000;  // + type: the type's name
    static constexpr int kGermanOffset = 1000;

    static CQuillfenApp& Get();
    // Tests: back to the state of a freshly loaded library.
    void Reset();

    // Type and language for every later call; a type outside the table
    // leaves the type as it was.
    void SetProgram(char language, int type);
    int Type() const { return m_type; }
    bool German() const { return m_language == 'D'; }
    const std::string& Title() const { return m_title; }

    // The text of a French number in the current language (Windows-1252).
    std::string Text(int number) const;
    // The text of a control of a French template (the German template is
    // the next number): template x 100000 + control id, 0 the title.
    std::string TemplateText(int frenchTemplate, int control) const;
    // The type's name ("Rozizuze", "Comptabilité"...).
    std::string TypeName() const { return Text(kNameBase + m_type); }

    // The year of the computer's clock; tests replace it.
    int CurrentYear() const;
    void SetClock(std::function<int()> currentYear) { m_clock = std::move(currentYear); }

    // The file of the text table.
    static std::string TablePath();

private:
    CQuillfenApp();

    int m_type = 0;
    char m_language = 'F';
    std::string m_title;
    // Read at the first text asked for.
    mutable platform::StringTable m_texts;
    mutable bool m_loaded = false;
    std::function<int()> m_clock;
};

}  // namespace quillfen

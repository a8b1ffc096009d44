#pragma once
// The program's language state: one string table (module) per language slot,
// the current language, the base language and a small stack for switching the
// current language for a moment (to fill every language of a text, or to
// print in another language) and back.
//
// One per process (Instance); tests call Reset. Used on the user-interface
// thread only.
#include <array>
#include <memory>
#include <string>

namespace platform {
class StringTable;
}

class CLangState {
public:
    static constexpr int kSlots = 8;
    // Levels of the switch stack; callers nest two or three.
    static constexpr int kMaxDepth = 9;

    using Module = std::shared_ptr<const platform::StringTable>;

    static CLangState& Instance();

    // No modules, French current and base, empty stack.
    void Reset();

    int Current() const { return m_current; }
    int Base() const { return m_base; }
    int Depth() const { return m_depth; }
    bool IsLoaded(int index) const;
    int LoadedCount() const;

    const Module& GetModule(int index) const;
    void SetModule(int index, Module module);
    // The table in use for the program's texts by number.
    const Module& Active() const { return m_active; }
    void SetActive(Module module) { m_active = std::move(module); }

    bool Push(int index, bool force);
    bool SelectInLoop(int index, bool force);
    bool Pop(int index);

private:
    CLangState() { Reset(); }
    void PushLevel();
    bool Switch(int index, bool force);

    std::array<Module, kSlots> m_modules;
    Module m_active;
    int m_current = 0;
    int m_base = 0;
    int m_depth = 0;
    // Levels pushed while the stack was full: refused, but popped in balance.
    int m_overflow = 0;
    std::array<int, kMaxDepth + 1> m_saved{};
    std::array<bool, kMaxDepth + 1> m_baseDone{};
};

// The folder below the program folder that holds the program's tables, and the
// file of its table for a language letter (F, D, I, E), relative to the
// program folder: what LangLoadModule is given.
std::string LangTableFile(char letter);

// Empties the module table and puts the program's own (French) table into
// slot 0. Called once at start-up.
void LangInitModules();
// Loads the language table of that name from the program folder into the slot
// and checks that its version string (string versionId) is the program's.
bool LangLoadModule(int slot, const char* fileName, unsigned versionId);
// The same with the tables taken from another folder than the program's.
bool LangLoadModuleFrom(const std::string& folder, int slot, const char* fileName, unsigned versionId);
// Frees the modules of slots 1 to 7.
void LangFreeModules();

int LangGetCurrent();
bool LangIsLoaded(int index);
// Loaded modules counted from slot 0 up to the first empty slot.
int LangGetCount();

// The text of that number in the table in use (empty when it has none), and
// the table itself (for message boxes by number).
std::string LangString(unsigned id);
const platform::StringTable& LangActiveTable();

// Saves the current language and selects index (-1: keep the current one).
// Without force a language whose module is not loaded is refused; the level
// stays pushed all the same, and the caller pops it.
bool LangPush(int index, bool force = false);
// Selects index inside a loop over the languages that starts at -1 (the base
// language first) or at 0; false for a language to skip. Closed by LangPop(-1).
bool LangSelectInLoop(int index, bool force = false);
// Ends a switch; with an empty stack, makes index the current and base
// language (how the user-interface language is chosen).
bool LangPop(int index = -1);

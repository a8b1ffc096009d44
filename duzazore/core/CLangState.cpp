/*
 * Switches the program between language tables and returns to the former language afterwards. A
 * normal switch moves the current index and the active table together, and LangString reads from
 * the active table alone. Push and SelectInLoop save the current index on a stack that Pop
 * unwinds, so a push needs its pop even when it returned false. The free functions work on the one
 * shared object; LangInitModules has to run before LangLoadModule, whose version check compares
 * with slot 0.
 */
#include "duzazore/core/CLangState.h"

#include <filesystem>
#include <system_error>

#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"
#include "platform/StringTable.h"
#include "platform/UiService.h"

namespace {

// Marks stack entries not in use; as a negative index it would send Pop to the base language.
constexpr int kPopped = -9;

}  // namespace

CLangState& CLangState::Instance()
{
    static CLangState state;
    return state;
}

void CLangState::Reset()
{
    for (Module& m : m_modules)
        m.reset();
    m_active.reset();
    m_current = 0;
    m_base = 0;
    m_depth = 0;
    m_overflow = 0;
    m_saved.fill(kPopped);
    m_baseDone.fill(false);
}

bool CLangState::IsLoaded(int index) const
{
    return index >= 0 && index < kSlots && m_modules[size_t(index)] != nullptr;
}

int CLangState::LoadedCount() const
{
    int n = 0;
    while (n < kSlots && m_modules[size_t(n)])
        ++n;
    return n;
}

const CLangState::Module& CLangState::GetModule(int index) const
{
    static const Module kNone;
    return index >= 0 && index < kSlots ? m_modules[size_t(index)] : kNone;
}

void CLangState::SetModule(int index, Module module)
{
    if (index >= 0 && index < kSlots)
        m_modules[size_t(index)] = std::move(module);
}

// The depth is raised before saving, so levels use entries 1 to 9 and entry 0 belongs to the empty
// stack. A tenth nested push saves nothing and only raises m_overflow, which Pop counts down
// first; otherwise the pops would unwind the wrong levels.
void CLangState::PushLevel()
{
    if (m_depth >= kMaxDepth) {
        ++m_overflow;
        return;
    }
    ++m_depth;
    m_saved[size_t(m_depth)] = m_current;
    m_baseDone[size_t(m_depth)] = false;
}

bool CLangState::Switch(int index, bool force)
{
    if (index == m_current)
        return true;
    if (index < 0 || index >= kSlots)
        return false;
    if (!m_modules[size_t(index)]) {
        // Forced: the texts of the document follow the language while the
        // program's own texts stay in the active table.
        if (force)
            m_current = index;
        return force;
    }
    m_current = index;
    m_active = m_modules[size_t(index)];
    return true;
}

bool CLangState::Push(int index, bool force)
{
    PushLevel();
    if (m_overflow > 0)
        return false;  // nested too deep: nothing changes
    if (index == -1) {
        m_baseDone[size_t(m_depth)] = true;
        index = m_current;
    }
    return Switch(index, force);
}

bool CLangState::SelectInLoop(int index, bool force)
{
    // The first pass of a loop pushes the level. Started at -1 with base 1, the loop selects 1 and
    // sets the flag; index 0 then finds the flag set and pushes nothing, 1 is skipped as done, and
    // 2 follows. Started at 0 with the flag clear, index 0 pushes and the base takes its turn in
    // order.
    if (index == -1 || (index == 0 && !m_baseDone[size_t(m_depth)])) {
        PushLevel();
    }
    if (m_overflow > 0)
        return false;  // nested too deep: nothing changes
    if (m_baseDone[size_t(m_depth)] && index == m_base)
        return false;  // done first
    if (index == -1) {
        m_baseDone[size_t(m_depth)] = true;
        index = m_base;
    }
    return Switch(index, force);
}

bool CLangState::Pop(int index)
{
    if (m_overflow > 0) {
        --m_overflow;
        return true;
    }
    if (m_depth > 0) {
        index = m_saved[size_t(m_depth)];
        m_saved[size_t(m_depth)] = kPopped;
        m_baseDone[size_t(m_depth)] = false;
        --m_depth;
    }
    if (index < 0)
        index = m_base;
    if (index == m_current)
        return true;
    if (!IsLoaded(index))
        return false;
    // Back at the outermost level, the language returned to becomes the base as well. With nothing
    // pushed and 0 current, Pop(1) makes 1 both current and base, provided slot 1 is loaded.
    if (m_depth == 0)
        m_base = index;
    m_current = index;
    m_active = m_modules[size_t(index)];
    return true;
}

void LangFreeModules()
{
    CLangState& state = CLangState::Instance();
    // Slot 0 stays filled. A freed table that is still active lives on through m_active, which
    // shares its ownership.
    for (int i = 1; i < CLangState::kSlots; ++i)
        state.SetModule(i, nullptr);
}

int LangGetCurrent()
{
    return CLangState::Instance().Current();
}

bool LangIsLoaded(int index)
{
    return CLangState::Instance().IsLoaded(index);
}

int LangGetCount()
{
    return CLangState::Instance().LoadedCount();
}

bool LangPush(int index, bool force)
{
    return CLangState::Instance().Push(index, force);
}

bool LangSelectInLoop(int index, bool force)
{
    return CLangState::Instance().SelectInLoop(index, force);
}

bool LangPop(int index)
{
    return CLangState::Instance().Pop(index);
}

std::string LangTableFile(char letter)
{
    // The program folder's part of platform::StringTable::PathFor.
    return std::string("resources/salaires/strings-") + letter + ".txt";
}

void LangInitModules()
{
    CLangState& state = CLangState::Instance();
    state.Reset();
    // The program's own texts. Without its file the table stays empty and
    // texts show their numbers, but French stays selectable.
    auto own = std::make_shared<platform::StringTable>();
    own->Load("salaires", 'F');
    state.SetModule(0, own);
    // Set directly because Reset already made slot 0 current, and Switch and Pop return early for
    // the current language without touching the active table.
    state.SetActive(own);
}

bool LangLoadModuleFrom(const std::string& folder, int slot, const char* fileName, unsigned versionId)
{
    CLangState& state = CLangState::Instance();
    if (slot < 0 || slot >= CLangState::kSlots || !fileName || !*fileName)
        return false;
    const CLangState::Module& own = state.GetModule(0);
    const std::string expected = own ? own->Get(int(versionId)) : std::string();

    const std::string path = folder + "/" + fileName;
    auto table = std::make_shared<platform::StringTable>();
    // A file that cannot be loaded leaves the slot's earlier table in place, whereas a version
    // mismatch below empties the slot.
    if (!table->LoadFile(path))
        return false;  // no such language: silently unavailable

    const std::string found = table->Get(int(versionId));
    if (found != expected) {
        platform::MessageBox("Librairie " + platform::Utf8ToCp1252(path) + "\npas compatible, version " +
                             found + " contre " + expected);
        // Moved aside so that the next start does not complain again. In an
        // installed program the folder cannot be written: the table is then
        // simply not used.
        const std::string old = path + ".old";
        std::error_code ignored;
        std::filesystem::remove(old, ignored);
        std::filesystem::rename(path, old, ignored);
        state.SetModule(slot, nullptr);
        return false;
    }
    state.SetModule(slot, std::move(table));
    return true;
}

bool LangLoadModule(int slot, const char* fileName, unsigned versionId)
{
    return LangLoadModuleFrom(platform::ProgramFolder(), slot, fileName, versionId);
}

std::string LangString(unsigned id)
{
    const CLangState::Module& active = CLangState::Instance().Active();
    return active ? active->Get(int(id)) : std::string();
}

const platform::StringTable& LangActiveTable()
{
    // The result is a reference, so without an active table callers get this empty one, which
    // outlasts the call.
    static const platform::StringTable kEmpty;
    const CLangState::Module& active = CLangState::Instance().Active();
    return active ? *active : kEmpty;
}

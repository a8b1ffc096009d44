#include "duzazore/core/CStringPool.h"

#include "duzazore/core/CChunkArchive.h"

namespace {
const std::string kEmpty;
}

CStringPool& CStringPool::Get()
{
    static CStringPool pool;
    return pool;
}

CStringPool::CStringPool()
{
    Reset();
}

void CStringPool::Reset()
{
    m_live.assign(1, std::string());
    m_byText.clear();
    m_loadedToLive.clear();
}

CStringRef CStringPool::Intern(std::string_view text)
{
    if (text.empty() || (text.size() == 1 && text[0] == '\x0F'))
        return {};
    auto it = m_byText.find(text);
    if (it != m_byText.end())
        return {it->second};
    const auto index = static_cast<uint32_t>(m_live.size());
    m_live.emplace_back(text);
    m_byText.emplace(m_live.back(), index);
    return {index};
}

const std::string& CStringPool::Text(CStringRef ref) const
{
    return ref.index < m_live.size() ? m_live[ref.index] : kEmpty;
}

bool CStringPool::TranslateText(uint32_t fileIndex, CStringRef& out)
{
    if (fileIndex >= m_loadedToLive.size())
        return false;
    out.index = m_loadedToLive[fileIndex];
    return true;
}

bool CStringPool::SavedText(CStringRef ref, uint16_t& out) const
{
    if (m_scope == nullptr) {
        if (ref.index >= m_live.size() || ref.index > 0xFFFF)
            return false;
        out = static_cast<uint16_t>(ref.index);
        return true;
    }
    auto it = m_scope->m_toSaved.find(ref.index);
    if (it == m_scope->m_toSaved.end() || it->second > 0xFFFF)
        return false;
    out = static_cast<uint16_t>(it->second);
    return true;
}

CStringPoolSaveScope::CStringPoolSaveScope(CStringPool& pool)
    : m_pool(pool)
    , m_previous(pool.m_scope)
    , m_saved(1, 0)
{
    m_pool.m_scope = this;
}

CStringPoolSaveScope::~CStringPoolSaveScope()
{
    m_pool.m_scope = m_previous;
}

void CStringPoolSaveScope::Use(CStringRef ref)
{
    if (ref.index == 0 || ref.index >= m_pool.m_live.size())
        return;
    auto [it, added] = m_toSaved.emplace(ref.index, static_cast<uint32_t>(m_saved.size()));
    if (added)
        m_saved.push_back(ref.index);
}

bool CStringPoolSaveScope::Holds(std::string_view text) const
{
    if (text.empty() || (text.size() == 1 && text[0] == '\x0F'))
        return true;
    auto it = m_pool.m_byText.find(text);
    return it != m_pool.m_byText.end() && m_toSaved.count(it->second) != 0;
}

void CStringPool::ReportUnsavedText()
{
    if (m_scope != nullptr)
        m_scope->m_failed = true;
}

bool CStringPool::Serialize(CChunkArchive& ar)
{
    bool ok = true;
    ar.BeginChunk("SREF", 1);
    if (ar.IsStoring()) {
        std::vector<std::string> texts;
        if (m_scope != nullptr) {
            texts.reserve(m_scope->m_saved.size());
            for (uint32_t live : m_scope->m_saved)
                texts.push_back(m_live[live]);
        } else {
            texts = m_live;
        }
        if (texts.size() > kMaxStoredEntries) {
            // The count is a signed 16-bit number: store no text at all, so that
            // every reference of the file fails to read instead of naming another
            // text, and let the writer drop the file.
            texts.clear();
            ok = false;
            if (m_scope != nullptr)
                m_scope->m_failed = true;
        }
        ar.XferStringArray(texts);
    } else {
        // A document without texts must not see those of the one read before.
        // Its texts join the live pool here, one after the other: looked up
        // where a value first names each, every lookup would wait on memory
        // that reading the values before it pushed out of the cache.
        std::vector<std::string> loaded;
        ar.XferStringArray(loaded);
        m_loadedToLive.clear();
        m_loadedToLive.reserve(loaded.size());
        for (const std::string& text : loaded)
            m_loadedToLive.push_back(Intern(text).index);
    }
    ar.EndChunk();
    return ok;
}

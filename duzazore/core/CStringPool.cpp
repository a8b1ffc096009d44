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
    live_.assign(1, std::string());
    byText_.clear();
    loaded_.clear();
    loadedToLive_.clear();
}

CStringRef CStringPool::Intern(std::string_view text)
{
    if (text.empty() || (text.size() == 1 && text[0] == '\x0F'))
        return {};
    auto it = byText_.find(text);
    if (it != byText_.end())
        return {it->second};
    const auto index = static_cast<uint32_t>(live_.size());
    live_.emplace_back(text);
    byText_.emplace(live_.back(), index);
    return {index};
}

const std::string& CStringPool::Text(CStringRef ref) const
{
    return ref.index < live_.size() ? live_[ref.index] : kEmpty;
}

bool CStringPool::TranslateLoaded(uint32_t fileIndex, CStringRef& out)
{
    out = {};
    if (fileIndex == 0)
        return true;
    if (fileIndex >= loaded_.size())
        return false;
    uint32_t& live = loadedToLive_[fileIndex];
    if (live == 0)
        live = Intern(loaded_[fileIndex]).index;
    out.index = live;
    return true;
}

bool CStringPool::SavedIndex(CStringRef ref, uint16_t& out) const
{
    out = 0;
    if (ref.index == 0)
        return true;
    if (scope_ == nullptr) {
        if (ref.index >= live_.size() || ref.index > 0xFFFF)
            return false;
        out = static_cast<uint16_t>(ref.index);
        return true;
    }
    auto it = scope_->toSaved_.find(ref.index);
    if (it == scope_->toSaved_.end() || it->second > 0xFFFF)
        return false;
    out = static_cast<uint16_t>(it->second);
    return true;
}

CStringPoolSaveScope::CStringPoolSaveScope(CStringPool& pool)
    : pool_(pool)
    , previous_(pool.scope_)
    , saved_(1, 0)
{
    pool_.scope_ = this;
}

CStringPoolSaveScope::~CStringPoolSaveScope()
{
    pool_.scope_ = previous_;
}

void CStringPoolSaveScope::Use(CStringRef ref)
{
    if (ref.index == 0 || ref.index >= pool_.live_.size())
        return;
    auto [it, added] = toSaved_.emplace(ref.index, static_cast<uint32_t>(saved_.size()));
    if (added)
        saved_.push_back(ref.index);
}

void CStringPool::ReportUnsavedText()
{
    if (scope_ != nullptr)
        scope_->failed_ = true;
}

bool CStringPool::Serialize(CChunkArchive& ar)
{
    bool ok = true;
    ar.BeginChunk("SREF", 1);
    if (ar.IsStoring()) {
        std::vector<std::string> texts;
        if (scope_ != nullptr) {
            texts.reserve(scope_->saved_.size());
            for (uint32_t live : scope_->saved_)
                texts.push_back(live_[live]);
        } else {
            texts = live_;
        }
        if (texts.size() > kMaxStoredEntries) {
            // The count is a signed 16-bit number: store no text at all, so that
            // every reference of the file fails to read instead of naming another
            // text, and let the writer drop the file.
            texts.clear();
            ok = false;
            if (scope_ != nullptr)
                scope_->failed_ = true;
        }
        ar.XferStringArray(texts);
    } else {
        // A document without texts must not see those of the one read before.
        loaded_.clear();
        ar.XferStringArray(loaded_);
        loadedToLive_.assign(loaded_.size(), 0);
    }
    ar.EndChunk();
    return ok;
}

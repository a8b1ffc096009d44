/*
 * Owns the export models in a vector, in the order they were added or read. Pointers handed out
 * stay valid while the list grows, since only the unique_ptrs move, but not once their model is
 * deleted or the list is read again. One Serialize does both directions.
 */
#include "duzazore/document/CExportModelList.h"

#include <algorithm>
#include <utility>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/document/CountedChunks.h"

CExportModel* CExportModelList::GetModel(int index) const
{
    return index >= 0 && index < GetCount() ? m_models[size_t(index)].get() : nullptr;
}

std::unique_ptr<CExportModel> CExportModelList::Release(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    std::unique_ptr<CExportModel> model = std::move(m_models[size_t(index)]);
    m_models.erase(m_models.begin() + index);
    return model;
}

void CExportModelList::DeleteModels(bool keepDotted)
{
    std::erase_if(m_models, [keepDotted](const std::unique_ptr<CExportModel>& model) {
        // An empty name differs from ".", so a nameless model is deleted even with keepDotted.
        return !keepDotted || model->GetName().GetText().compare(0, 1, ".") != 0;
    });
}

CExportModel* CExportModelList::AddModel(std::unique_ptr<CExportModel> model, bool replace)
{
    const auto same = std::find_if(m_models.begin(), m_models.end(), [&](const auto& listed) {
        return listed->GetIdentifier() == model->GetIdentifier() &&
               listed->IsSupplied() == model->IsSupplied();
    });
    if (same != m_models.end()) {
        if (!replace)
            return same->get();
        // The replacement goes to the end, not to the old place: replacing index 0 of three models
        // puts the new one at index 2.
        m_models.erase(same);
    }
    m_models.push_back(std::move(model));
    return m_models.back().get();
}

void CExportModelList::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("EXLT", 1);
    int32_t count = GetCount();
    // Storing writes the list's own count; loading overwrites it with the archive's, which then
    // says how many models to read.
    ar.XferIntAsShort(count);
    if (ar.IsStoring()) {
        for (const auto& model : m_models)
            model->Serialize(ar);
    } else {
        m_models.clear();
        ReadCountedChunks(
            ar, count, [] { return std::make_unique<CExportModel>(); },
            [this](std::unique_ptr<CExportModel> model) { m_models.push_back(std::move(model)); });
    }
    ar.EndChunk();
}

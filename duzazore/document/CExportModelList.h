#pragma once
// The export models a payroll document owns, stored as chunk "EXLT"; the
// same chunk carries the one model of an export model file.
#include <memory>
#include <vector>

#include "duzazore/document/CExportModel.h"

class CChunkArchive;

class CExportModelList {
public:
    int GetCount() const { return int(m_models.size()); }
    // Null outside 0..count-1.
    CExportModel* GetModel(int index) const;
    // Takes the model out of the list (null outside 0..count-1).
    std::unique_ptr<CExportModel> Release(int index);
    // Deletes every model, or with keepDotted those whose name does not
    // begin with ".".
    void DeleteModels(bool keepDotted);
    // Appends the model. Where a model of the same identifier and supplied
    // flag is already listed, replace deletes that one first; otherwise the
    // listed one stays and the new one is dropped. Returns the model kept.
    CExportModel* AddModel(std::unique_ptr<CExportModel> model, bool replace);

    // Chunk "EXLT": the count and one "EXMD" per model. Reading replaces the
    // models; a count the chunk does not hold is damage (an archive error).
    void Serialize(CChunkArchive& ar);

private:
    std::vector<std::unique_ptr<CExportModel>> m_models;
};

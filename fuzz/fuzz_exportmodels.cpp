// Reads arbitrary bytes as an export model file (or a payroll file holding
// export models), then uses the models as the editor and the chooser do:
// the separator change, copies, taking a model into the one being edited,
// the model list, and writing the models back.
#include <cstdint>
#include <memory>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/document/CExportModel.h"
#include "duzazore/document/CExportModelList.h"
#include "duzazore/document/ExportModelFile.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("exportmodels");
    static const std::string out = fuzzinput::TempPath("exportmodels-out");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;

    CExportModelList models;
    if (!ReadModelFile(path, models))
        return 0;
    CExportModelList kept;
    size_t total = 0;
    for (int i = 0; i < models.GetCount(); ++i) {
        CExportModel& model = *models.GetModel(i);
        total += ProposeModelFileName(model).size() + size_t(model.GetNamesMode() & 1);
        model.SetSeparator(';');
        model.MoveElement(0, model.GetCount() - 1);
        CExportModel edited("edited");
        TakeImportedModel(edited, model);
        total += size_t(edited.HasMonthBlocks()) + size_t(edited.GetCount());
        kept.AddModel(std::make_unique<CExportModel>(model, i % 2 == 0), i % 3 == 0);
    }
    kept.DeleteModels(true);
    CChunkArchive writer;
    if (writer.Open(out, false, false) == 0) {
        models.Serialize(writer);
        writer.Close();
    }
    return total + size_t(kept.GetCount()) == size_t(-1);
}

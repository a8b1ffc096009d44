// Reads arbitrary bytes as a chunk stream holding two lists of payment
// definitions ("LDTA"), the document's and a model's, then merges them as a
// model update does, copies one, asks for a free id and writes the result.
#include <cstdint>
#include <memory>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/document/CDTADef.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("paymentdefs");
    static const std::string out = fuzzinput::TempPath("paymentdefs-out");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;

    CRubriqueTable table;
    std::unique_ptr<CDTADef> defs;
    std::unique_ptr<CDTADef> model;
    CChunkArchive ar;
    if (ar.Open(path, true) != 0)
        return 0;
    SerializeDTADefList(defs, ar, &table);
    SerializeDTADefList(model, ar, &table);
    ar.Close();

    size_t total = size_t(CountDTADefs(defs.get())) + GetFreePaymentDefId(model.get());
    MergeDTADefList(defs, std::move(model));
    for (const CDTADef* def = defs.get(); def; def = def->GetNext())
        total += def->GetName().GetText(0, 0).size() + def->GetCalcul(CDTADef::kMarker).GetText().size();
    if (defs) {
        CDTADef copy;
        copy.CopyFrom(*defs, true);
        CDTADef::Append(defs, CDTADef::Unlink(defs, defs.get()));
    }
    CChunkArchive writer;
    if (writer.Open(out, false, false) == 0) {
        SerializeDTADefList(defs, writer, &table);
        writer.Close();
    }
    return total == size_t(-1);
}

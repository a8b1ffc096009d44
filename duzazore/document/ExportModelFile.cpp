#include "duzazore/document/ExportModelFile.h"

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CExportModel.h"
#include "duzazore/document/CExportModelList.h"
#include "platform/Cp1252.h"

namespace {

// The program version the file records.
constexpr int16_t kVersionWords[3] = {7, 1, 41};

}  // namespace

void SerializeExchangeVersion(CChunkArchive& ar)
{
    ar.BeginChunk("VERS", 1);
    for (const int16_t word : kVersionWords) {
        int16_t value = word;
        ar.XferShortValue(value, word);
    }
    ar.EndChunk();
}

std::string LowerFileName(const std::string& path)
{
    const size_t at = FindFileNamePart(path);
    std::string name = path.substr(at);
    std::string text = platform::Utf8ToCp1252(name);
    if (platform::Cp1252ToUtf8(text) == name) {
        StringToLower(text);
        name = platform::Cp1252ToUtf8(text);
    } else {
        for (char& c : name) {
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        }
    }
    return path.substr(0, at) + name;
}

std::string ProposeModelFileName(const CExportModel& model)
{
    std::string name;
    for (const char c : model.GetName().GetText() + ".ies6") {
        if (std::string_view(":?\\/\"*<>|").find(c) == std::string_view::npos)
            name += c;
    }
    return name;
}

bool ExportModelFile(CExportModel& model, const std::string& path)
{
    CChunkArchive ar;
    if (ar.Open(LowerFileName(path), false, true) != 0)
        return false;
    SerializeExchangeVersion(ar);
    ar.BeginChunk("EXLT", 1);
    int32_t count = 1;
    ar.XferIntAsShort(count);
    model.Serialize(ar);
    ar.EndChunk();
    ar.Close();
    return ar.GetError() == CChunkArchive::kErrNone;
}

bool ReadModelFile(const std::string& path, CExportModelList& models)
{
    models.DeleteModels(false);
    CChunkArchive ar;
    if (ar.Open(path, true) != 0)
        return false;
    SerializeExchangeVersion(ar);
    if (ar.SkipToChunk("EXLT"))
        models.Serialize(ar);
    const bool read = ar.GetError() == CChunkArchive::kErrNone;
    ar.Close();
    if (!read)
        models.DeleteModels(false);
    return read && models.GetCount() > 0;
}

void TakeImportedModel(CExportModel& edited, const CExportModel& chosen)
{
    const CLangStr name = edited.GetName();
    edited.CopyFrom(chosen);
    edited.SetIdentifier(chosen.GetIdentifier());
    edited.SetSupplied(chosen.IsSupplied());
    edited.GetName() = name;
}

#include "duzazore/exchange/ImportDefinitionFile.h"

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/ChunkFileWrite.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/ExportModelFile.h"

namespace {

constexpr int32_t kSeparators = 4;

// The content of chunk "IMPT": a name (always empty), the separator, the
// first line and the columns.
void XferDefinition(CChunkArchive& ar, ImportDefinition& definition)
{
    std::string name;
    ar.XferString(name);
    int16_t separator = int16_t(definition.separator);
    ar.XferShort(separator);
    uint16_t firstLine = uint16_t(definition.firstLine);
    ar.XferWord(firstLine);
    ar.XferStringArray(definition.columns);
    definition.separator = separator;
    definition.firstLine = firstLine;
}

bool IsPayrollFile(const std::string& path)
{
    return path.size() >= 5 && UpperCopy(path.substr(path.size() - 5)) == ".SAL6";
}

// A payroll file keeps its definition among its own settings: it is read
// whole into a scratch document, whose messages the user sees.
ImportDefinitionRead ReadFromPayrollFile(const std::string& path, ImportDefinition& definition)
{
    CDuzazoreDoc scratch;
    if (!scratch.LoadFile(path))
        return ImportDefinitionRead::Damaged;
    const CDuzazoreDoc::Settings& settings = scratch.GetSettings();
    if (settings.importColumns.empty())
        return ImportDefinitionRead::NoDefinition;
    definition.separator = settings.importSeparator;
    definition.firstLine = settings.importFirstLine;
    definition.columns = settings.importColumns;
    return definition.separator >= 0 && definition.separator < kSeparators ? ImportDefinitionRead::Read
                                                                           : ImportDefinitionRead::Damaged;
}

}  // namespace

bool WriteImportDefinitionFile(const std::string& path, const ImportDefinition& definition)
{
    return WriteChunkFile(path, [&definition](CChunkArchive& ar) {
        SerializeExchangeVersion(ar);
        ar.BeginChunk("IMLT", 1);
        int16_t count = 1;
        ar.XferShort(count);
        ImportDefinition copy = definition;
        ar.BeginChunk("IMPT", 1);
        XferDefinition(ar, copy);
        ar.EndChunk();
        ar.EndChunk();
        return true;
    });
}

ImportDefinitionRead ReadImportDefinitionFile(const std::string& path, ImportDefinition& definition)
{
    if (IsPayrollFile(path))
        return ReadFromPayrollFile(path, definition);
    CChunkArchive ar;
    if (ar.Open(path, true) != 0)
        return ImportDefinitionRead::Damaged;
    SerializeExchangeVersion(ar);
    ImportDefinition read;
    bool found = ar.GetError() == CChunkArchive::kErrNone && ar.SkipToChunk("IMLT");
    if (found) {
        ar.BeginChunk("IMLT", 1);
        int16_t count = 0;
        ar.XferShort(count);
        found = count >= 1 && !ar.IsChunkMissing();
        if (found) {
            ar.BeginChunk("IMPT", 1);
            found = !ar.IsChunkMissing();
            XferDefinition(ar, read);
            ar.EndChunk();
        }
        ar.EndChunk();
    }
    // The definition is the file's last chunk: the file ends there, whole.
    const bool ok = found && ar.GetError() == CChunkArchive::kErrNone && ar.ReadToVerifiedEnd() &&
                    read.separator >= 0 && read.separator < kSeparators;
    ar.Close();
    if (!ok)
        return ImportDefinitionRead::Damaged;
    definition = std::move(read);
    return ImportDefinitionRead::Read;
}

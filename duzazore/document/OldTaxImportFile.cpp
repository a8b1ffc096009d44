/*
 * Reads the old import definition in one pass over the file's bytes and fills the import fields of
 * the settings. The text and the two numbers are stored only once everything before the list has
 * been read without error, while the columns are added one by one as their codes arrive.
 * ReferenceOf turns each code into a field reference.
 */
#include "duzazore/document/OldTaxImportFile.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "duzazore/core/COldArchive.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"

namespace {

constexpr uint32_t kMagic = 0xF43ADE83;
constexpr int kUnkeptValues = 200;
constexpr uint32_t kSecondPart = 0x08000000;  // the code names the item's Déterminant

std::string ReferenceOf(int32_t code, const CRubriqueTable& table, bool fromModelMode)
{
    switch (code) {
    case -4:
        return {};
    case -3:
        return "IBOLVYNF1";
    case -2:
        return "OZA6NX6H1";
    case -1:
        return "33FKL1EN1";
    default:
        break;
    }
    rub::FieldId fieldId = 0;
    // The flag bit comes off before the lookup and then picks the ending: 0x08000005 asks for row
    // 5 and ends in "3", plain 5 asks for the same row and ends in "1".
    const int row = int(uint32_t(code) & ~kSecondPart);
    const CRubrique* item = table.FindByGralmSource(1, row, fieldId, fromModelMode);
    if (!item)
        return {};
    return item->GetIdent() + ((uint32_t(code) & kSecondPart) ? "3" : "1");
}

}  // namespace

void ReadOldTaxImportFile(const std::string& path, bool enabled, CDuzazoreDoc::Settings& settings,
                          const CRubriqueTable& table, bool fromModelMode)
{
    if (!enabled)
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    settings.importColumns.clear();
    COldArchive ar(
        std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    if (ar.ReadDWord() != kMagic || ar.HasError())
        return;
    ar.ReadDWord();
    ar.ReadLong();
    std::string text = ar.ReadString();
    const int32_t first = ar.ReadLong();
    const int32_t second = ar.ReadLong();
    // These values are dropped, but must be read to bring the archive to the list's count.
    for (int i = 0; i < kUnkeptValues; ++i)
        ar.ReadLong();
    if (ar.HasError())
        return;
    settings.importLastFile = std::move(text);
    settings.importSeparator = first;
    settings.importFirstLine = second;
    const int32_t count = ar.ReadLong();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t code = ar.ReadLong();
        // Checked before the code is used, so a failed read adds no column.
        if (ar.HasError())
            break;
        settings.importColumns.push_back(ReferenceOf(code, table, fromModelMode));
    }
}

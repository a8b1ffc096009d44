// Writes the model document from its readable source:
//   makemodel <source folder> <model file>... [--patch <patch file>]
// Every model file named gets the same content (the model of the payroll
// program and the one of the suite). The patch model, from which older
// payroll files are converted, is the model with one item more for each
// personal entry those files may hold. Exit code 1 with the faults listed
// when the source is wrong or a file cannot be written.
#include <cstdio>
#include <cstring>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CModelSource.h"
#include "platform/Cp1252.h"

namespace {

constexpr unsigned kVersionString = 101;  // checked in every language table
// The personal entries of the older files' salary record: data, deductions
// with an employer part (read from the record's field 186), allowances.
struct PersonalRange {
    int first;
    int last;
    int16_t genre;
    const char* french;
    const char* german;
};
constexpr PersonalRange kPersonal[] = {
    {200, 220, rub::kDonnee, "Donnée personnelle", "Persönliche Angabe"},
    {250, 270, rub::kDeduction, "Déduction personnelle", "Persönlicher Abzug"},
    {280, 299, rub::kIndemnite, "Indemnité personnelle", "Persönliche Zulage"},
};
constexpr int kSetEmployerPart = 186;

void AddPersonalItems(CRubriqueTable& table)
{
    for (const PersonalRange& range : kPersonal) {
        for (int row = range.first; row <= range.last; ++row) {
            auto* item = new CRubrique(&table, table.GetFreeNumber());
            item->SetIdent("PERSO" + std::to_string(row));
            item->SetGenre(range.genre);
            uint32_t modes =
                rub::kModeNumerique | rub::kModeEmployes | rub::kModeValeurUsed | rub::kModeValeurEdit;
            if (range.genre == rub::kDeduction)
                modes |= rub::kModeEValeurUsed | rub::kModeEValeurEdit;
            item->SetModes(modes);
            const std::string number = " " + std::to_string(row - range.first + 1);
            // The model's texts are Windows-1252, as the documents hold them.
            item->SetName(rub::MakeFieldId(item->GetNumero(), rub::kValeur),
                          platform::Utf8ToCp1252(std::string(range.french) + number), 0);
            item->SetName(rub::MakeFieldId(item->GetNumero(), rub::kValeur),
                          platform::Utf8ToCp1252(std::string(range.german) + number), 1);
            item->SetGralmSource(rub::kValeur, 1, row);
            if (range.genre == rub::kDeduction)
                item->SetGralmSource(rub::kEValeur, kSetEmployerPart, row - range.first);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const char* patch = nullptr;
    if (argc >= 3 && std::strcmp(argv[argc - 2], "--patch") == 0) {
        patch = argv[argc - 1];
        argc -= 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: makemodel <source folder> <model file>... [--patch <patch file>]\n");
        return 2;
    }
    // Calculations are written with the French names and keywords; the
    // German table gives the model's period names their German texts.
    LangInitModules();
    LangLoadModule(1, LangTableFile('D').c_str(), kVersionString);
    CModelSource source;
    CDuzazoreDoc doc;
    const bool ok = source.ReadFolder(argv[1]) && source.Build(doc);
    for (const std::string& error : source.GetErrors())
        std::fprintf(stderr, "makemodel: %s\n", error.c_str());
    if (!ok)
        return 1;
    doc.SetFileVersion(CDuzazoreDoc::kFormatMajor, CDuzazoreDoc::kFormatMinor, CDuzazoreDoc::kFormatBuild);
    for (int i = 2; i < argc; ++i) {
        if (!doc.SaveFile(argv[i])) {
            std::fprintf(stderr, "makemodel: %s cannot be written\n", argv[i]);
            return 1;
        }
    }
    if (patch != nullptr) {
        AddPersonalItems(doc.GetTable());
        if (!doc.SaveFile(patch)) {
            std::fprintf(stderr, "makemodel: %s cannot be written\n", patch);
            return 1;
        }
    }
    return 0;
}

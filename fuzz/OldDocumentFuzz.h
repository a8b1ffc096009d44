#pragma once
// What the fuzz targets of older payroll files share: a private root with a
// small patch model, the companion folder of "F.sal", and the input cut into
// its files by 32-bit lengths at its start.
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/QuietUi.h"

namespace fuzzold {

// The patch model: the special items and a few that take old fields over.
inline void WritePatch(const std::string& path)
{
    CDuzazoreDoc patch;
    docbuild::AddSpecialItems(patch);
    CRubriqueTable& t = patch.GetTable();
    t.FindByNumber(rub::MakeFieldId(1, rub::kValeur))->SetGralmSource(rub::kValeur, 0, 1);
    t.FindByNumber(rub::MakeFieldId(4, rub::kValeur))->SetGralmSource(rub::kValeur, 0, 13);
    const struct {
        uint16_t number;
        int genre;
        int set;
        int row;
    } sourced[] = {{11, rub::kDonnee, 0, 9},      {12, rub::kIndemnite, 1, 100},
                   {13, rub::kDeduction, 1, 133}, {14, rub::kDeduction, 1, 250},
                   {15, rub::kDonnee, 4, 18},     {16, rub::kDonnee, 2, 4}};
    for (const auto& s : sourced)
        docbuild::AddItem(patch, s.number, s.genre, rub::kModeNumerique, "R" + std::to_string(s.number))
            ->SetGralmSource(rub::kValeur, s.set, s.row);
    t.BuildSpecialIndex();
    if (!patch.SaveFile(path))
        abort();
}

// A private root named after the target, holding the patch model and the
// companion folder "F.SL" of "F.sal"; the UI answers every box quietly.
inline std::string MakeRoot(const std::string& name)
{
    const char* tmp = getenv("TMPDIR");
    std::string root = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-" + name + "-XXXXXX";
    if (!mkdtemp(root.data()))
        abort();
    setenv("NORVALE_ROOT", root.c_str(), 1);
    fuzzinput::QuietUi::Installed();
    LangInitModules();
    CDocumentContext::Get().modelPath = root + "/MODELE6.SAL6";
    WritePatch(root + "/PATCH45.SAL6");
    mkdir((root + "/F.SL").c_str(), 0700);
    return root;
}

// The next 32-bit length of the input (0 once it is used up).
inline uint32_t Length(const uint8_t*& data, size_t& size)
{
    if (size < 4) {
        data += size;
        size = 0;
        return 0;
    }
    const uint32_t n =
        uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    data += 4;
    size -= 4;
    return n;
}

// Writes the next n bytes of the input (or what is left) as the file.
inline void WritePart(const std::string& path, const uint8_t*& data, size_t& size, size_t n)
{
    n = std::min(n, size);
    fuzzinput::WriteInput(path, data, n);
    data += n;
    size -= n;
}

}  // namespace fuzzold

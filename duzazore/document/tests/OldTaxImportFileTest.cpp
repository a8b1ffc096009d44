// The settings of the tax import of older documents, read from files written
// here in their layout.
#include "duzazore/document/OldTaxImportFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/tests/OldArchiveBytes.h"
#include "testsupport/TestRoot.h"

namespace {

using oldtest::OldBytes;

oldtest::OldBytes ImpTab(const std::vector<uint32_t>& codes, uint32_t magic = 0xF43ADE83)
{
    OldBytes b;
    b.DWord(magic).DWord(7).DWord(8).Str("Import GE").DWord(2).DWord(3);
    for (int i = 0; i < 200; ++i)
        b.DWord(uint32_t(i));
    b.DWord(uint32_t(codes.size()));
    for (uint32_t c : codes)
        b.DWord(c);
    return b;
}

class OldTaxImportFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* item = new CRubrique(&table, 1);
        item->SetIdent("TAKENOV1");
        item->SetGralmSource(rub::kValeur, 1, 40);
        settings.importColumns = {"OLD"};
    }
    void Read(const OldBytes& bytes, bool enabled = true)
    {
        const std::string path = norvale::testing::MakeTestFolder("imptab") + "/N.imptab";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.b.data()), std::streamsize(bytes.b.size()));
        ReadOldTaxImportFile(path, enabled, settings, table, false);
    }
    CRubriqueTable table;
    CDuzazoreDoc::Settings settings;
};

TEST_F(OldTaxImportFileTest, CodesBecomeReferences)
{
    Read(ImpTab({uint32_t(-4), uint32_t(-3), uint32_t(-2), uint32_t(-1), 40, 40 | 0x08000000, 41}));
    EXPECT_EQ(settings.importLastFile, "Import GE");
    EXPECT_EQ(settings.importSeparator, 2);
    EXPECT_EQ(settings.importFirstLine, 3);
    EXPECT_EQ(settings.importColumns, (std::vector<std::string>{"", "IBOLVYNF1", "OZA6NX6H1", "33FKL1EN1",
                                                                "TAKENOV11", "TAKENOV13", ""}));
}

TEST_F(OldTaxImportFileTest, DisabledBadOrShortFiles)
{
    Read(ImpTab({uint32_t(-1)}), false);
    EXPECT_EQ(settings.importColumns, std::vector<std::string>{"OLD"});  // not read
    Read(ImpTab({uint32_t(-1)}, 0x12345678));
    EXPECT_TRUE(settings.importColumns.empty());  // emptied, nothing more
    EXPECT_EQ(settings.importLastFile, "");
    OldBytes cut = ImpTab({uint32_t(-1), uint32_t(-2), uint32_t(-3)});
    cut.b[cut.b.size() - 16] = 0xFF;  // a count far beyond the file
    cut.b.resize(cut.b.size() - 6);
    Read(cut);
    EXPECT_EQ(settings.importColumns, (std::vector<std::string>{"33FKL1EN1"}));
}

}  // namespace

#pragma once
// Helpers of the presentation tests: a document with an item table, the
// program's French texts, chunk streams in the test's private folder and
// objects placed in a presentation.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/tests/ValueTestSupport.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"
#include "duzazore/layout/tests/NoValuesDocument.h"
#include "platform/Cp1252.h"

namespace layouttest {

using valuetest::ReadStream;
using valuetest::StreamPath;
using valuetest::WriteStream;

// A Windows-1252 text from a UTF-8 literal of the test source.
inline std::string W(const char* utf8)
{
    return platform::Utf8ToCp1252(utf8);
}

class TestDocument : public NoValuesDocument {
public:
    CRubriqueTable* GetRubriqueTable() const override { return &m_table; }
    const CalcReasonList* GetReasonCodes() const override { return nullptr; }

    mutable CRubriqueTable m_table;
};

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLangState::Instance().Reset();
        LangInitModules();
        ASSERT_EQ(LangString(20), W("Français")) << "French table not found";
        CCalcul::SetUpgradeTable(nullptr);
    }
    void TearDown() override { CLangState::Instance().Reset(); }

    // A new item of the document's table with an identifier of our choice.
    CRubrique* AddItem(uint16_t number, const std::string& ident, uint32_t modes = rub::kModeValeurUsed)
    {
        auto* item = new CRubrique(&m_doc.m_table, number);
        item->SetIdent(ident);
        item->SetGenre(rub::kDonnee);
        item->SetModes(modes);
        return item;
    }

    // An object of that kind and corners, appended to the list.
    static CGraObject* Place(CGraList& list, int32_t kind, LayoutPoint p1, LayoutPoint p2)
    {
        CGraObject* object = list.AddObject(std::make_unique<CGraObject>());
        object->SetKind(kind);
        object->SetPoints(p1, p2);
        return object;
    }

    static std::string Dump(const CGraList& list)
    {
        std::ostringstream out;
        list.WriteTextDump(out);
        return out.str();
    }

    TestDocument m_doc;
};

}  // namespace layouttest

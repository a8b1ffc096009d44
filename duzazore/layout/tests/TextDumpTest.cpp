// The text dump of presentations: the settings lines, the objects in
// position order and the lines of each kind.
#include "duzazore/calc/CalcToken.h"
#include "duzazore/layout/tests/LayoutTestSupport.h"

using namespace layouttest;

namespace {

class TextDumpTest : public LayoutTest { };

TEST_F(TextDumpTest, NewPresentation)
{
    CGraList list;
    EXPECT_EQ(Dump(list), W("Nom présentation: \n"
                            "Commentaire: \n"
                            "Taille= x=210 y=297\n"
                            "Marges= left=20 right=20 top=20 bottom=20\n"
                            "Frontières= 200 280 320 400 600\n"));
}

TEST_F(TextDumpTest, NamesAndBoundaries)
{
    CGraList list;
    list.SetNameText("Fiche", 0);
    list.SetCommentText("Blatt", 1);
    list.SetCommentText("Sheet", 2);
    list.SetBand(2, 0);
    const std::string dump = Dump(list);
    EXPECT_NE(dump.find(W("Nom présentation: Français: Fiche\n")), std::string::npos) << dump;
    EXPECT_NE(dump.find("Commentaire: Allemand: Blatt, Anglais: Sheet\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find(W("Frontières= 200 280 400 600\n")), std::string::npos)
        << "a zero boundary is left out";
}

TEST_F(TextDumpTest, ObjectsInPositionOrder)
{
    AddItem(3, "SALAIRE1");
    m_doc.m_table.FindById("SALAIRE1")->SetName(rub::MakeFieldId(3, rub::kValeur), "Salaire", 0);
    CGraList list;
    list.SetDocument(&m_doc);
    CGraObject* yesNo = Place(list, CGraObject::kYesNo, {10, 40}, {50, 60});
    yesNo->SetReference("UNKNOWN11");
    CGraObject* money = Place(list, CGraObject::kMoney, {10, 20}, {50, 30});
    money->SetReference("SALAIRE11");
    money->SetEmployeeCumul(3);
    money->GetAspect().flags = 1;
    CGraObject* text = Place(list, CGraObject::kText, {5, 5}, {100, 15});
    text->GetTextStr().SetText("Nom", 0, 0);
    text->GetTextStr().SetText("Name", 0, 1);
    Place(list, CGraObject::kCalc, {0, 100}, {20, 110});
    const std::string objects = Dump(list).substr(Dump(CGraList()).size());
    const std::string dateLine = "DateAspcec= 0 46 2 46 7 1\n";
    const std::string font = "Fonte= Arial height=-135\n";
    EXPECT_EQ(objects, "\nTEXT:\n"
                       "Point1= x=5 y=5\nPoint2= x=100 y=15\nField= \n"
                       "Justification= 0\nSomme mois= 0\nSomme empl= 0\nbCompress= 0\n" +
                           font + W("Texte= Français: Nom, Allemand: Name\n") +
                           "RectAspect= left=0 right=0 top=0 bottom=0 round=0 flags=0\n" + dateLine +
                           "\nFIX\n:"
                           "Point1= x=10 y=20\nPoint2= x=50 y=30\nField= SALAIRE11\n"
                           "Justification= 0\nSomme mois= 0\nSomme empl= 3\nbCompress= 0\n" +
                           font + "Texte= Salaire\n" +
                           "RectAspect= left=0 right=0 top=0 bottom=0 round=0 flags=1\n" + dateLine +
                           // A yes/no cell has no heading of its own.
                           "Point1= x=10 y=40\nPoint2= x=50 y=60\nField= UNKNOWN11\n"
                           "Justification= 0\nSomme mois= 0\nSomme empl= 0\nbCompress= 0\n" +
                           font + W("Texte= Rubrique supprimée (UNKNOWN11)\n") +
                           "RectAspect= left=0 right=0 top=0 bottom=0 round=0 flags=0\n" + dateLine +
                           "\nCALC:\n"
                           "Point1= x=0 y=100\nPoint2= x=20 y=110\nField= \n"
                           "Justification= 0\nSomme mois= 0\nSomme empl= 0\nbCompress= 0\n" +
                           font + "Texte= (sans nom)\n" +
                           "RectAspect= left=0 right=0 top=0 bottom=0 round=0 flags=0\n" + dateLine);
}

TEST_F(TextDumpTest, CalculationLabelIsItsText)
{
    CGraList list;
    CGraObject* calc = Place(list, CGraObject::kCalc, {0, 0}, {20, 10});
    calc->SetText(std::string{kCalcKeywordByte, char(kKwOpen)} + "1+2" +
                  std::string{kCalcKeywordByte, char(kKwClose)});
    EXPECT_NE(Dump(list).find("Texte= (1+2)\n"), std::string::npos) << Dump(list);
}

}  // namespace

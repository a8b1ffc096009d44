// Dialogs 207 and 206: a new name is upper-cased, a renamed one keeps its
// letter case; both refuse a name already listed in any letter case.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CNouveauNomState.h"
#include "duzazore/document/CRenommerState.h"
#include "duzazore/document/ui/CNouveauNomDlg.h"
#include "duzazore/document/ui/CRenommerDlg.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

void Shot(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

class NameDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { LangInitModules(); }
    void TearDown() override { CLangState::Instance().Reset(); }
};

TEST_F(NameDialogsTest, NewNameIsUpperCasedAndRefusedWhenListed)
{
    const std::vector<std::string> listed = {"CAISSE X", "Helvetia"};
    struct Case {
        CNouveauNomState::Kind kind;
        const char* label;
        int message;
    };
    for (const Case& c : {Case{CNouveauNomState::kSicknessFund, "Nouvelle caisse maladie :", 40208},
                          Case{CNouveauNomState::kLppFund, "Nouvelle assurance LPP :", 40209},
                          Case{CNouveauNomState::kExportModel, "Nouveau mod\xE8le d'exportation :", 40210}}) {
        CNouveauNomState state(c.kind, listed);
        CNouveauNomDlg dialog(state);
        dialog.show();
        Shot(dialog, "dialog-207");
        EXPECT_EQ(dialog.findChild<QLabel*>("1215")->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(dialog.windowTitle(), "Nouveau nom");
        QLineEdit* name = dialog.findChild<QLineEdit*>("260");
        QPushButton* ok = dialog.findChild<QPushButton*>("1");
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClicks(name, "   ");
        EXPECT_FALSE(ok->isEnabled());
        name->setText("  helvetia ");
        EXPECT_TRUE(ok->isEnabled());
        TestUi().ExpectMessage(c.message);
        ok->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(name->text(), "HELVETIA");
        name->setText(" caisse y");
        ok->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(state.m_name, "CAISSE Y");
    }
}

TEST_F(NameDialogsTest, RenameNeedsANewNameAndKeepsItsCase)
{
    CRenommerState state("Caisse X", {"Caisse X", "Helvetia"}, 40208);
    CRenommerDlg dialog(state);
    dialog.show();
    Shot(dialog, "dialog-206");
    QLineEdit* old = dialog.findChild<QLineEdit*>("260");
    QLineEdit* name = dialog.findChild<QLineEdit*>("261");
    QPushButton* ok = dialog.findChild<QPushButton*>("1");
    EXPECT_TRUE(old->isReadOnly());
    EXPECT_EQ(old->text(), "Caisse X");
    EXPECT_EQ(name->text(), "Caisse X");
    EXPECT_FALSE(ok->isEnabled());
    name->setText(" Caisse X  ");
    EXPECT_FALSE(ok->isEnabled());
    name->setText("CAISSE X");  // another case is another name, but listed
    EXPECT_TRUE(ok->isEnabled());
    TestUi().ExpectMessage(40208);
    ok->click();
    EXPECT_TRUE(dialog.isVisible());
    name->setText(" Caisse Z ");
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(state.m_newName, "Caisse Z");
}

}  // namespace

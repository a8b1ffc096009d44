#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <cstdlib>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/COldFileDlgState.h"
#include "duzazore/document/CRecalcDlgState.h"
#include "duzazore/document/ui/COldFileDlg.h"
#include "duzazore/document/ui/CRecalcDlg.h"

namespace {

void Shot(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

QString Text(QWidget& dialog, int id)
{
    auto* label = dialog.findChild<QLabel*>(QString::number(id));
    return label ? label->text() : QString("(none)");
}

class OpenDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { LangInitModules(); }
};

TEST_F(OpenDialogsTest, OlderFileQuestionNamesFileAndVersions)
{
    COldFileDlgState state;
    state.m_texts = {"Paie 2019.sal6", "7.0", "7.1.041"};
    COldFileDlg dialog(state);
    dialog.show();
    Shot(dialog, "dialog-278");
    EXPECT_EQ(dialog.windowTitle(), "Ouverture d'un ancien fichier");
    EXPECT_EQ(Text(dialog, COldFileDlgState::kSavedWith),
              "Ce fichier (Paie 2019.sal6) a été enregistré avec la version 7.0 du logiciel.");
    EXPECT_TRUE(Text(dialog, COldFileDlgState::kNoWayBack).contains("(compatible 7.1.041)"));
    dialog.findChild<QPushButton*>("2")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(OpenDialogsTest, RecalcNoticeShowsTheEmployeeOnRefresh)
{
    CRecalcDlgState state;
    CRecalcDlg dialog(state);
    dialog.show();
    state.m_name = "Dupont Marie";
    EXPECT_EQ(Text(dialog, CRecalcDlgState::kName), "");
    dialog.Refresh();
    Shot(dialog, "dialog-141");
    EXPECT_EQ(Text(dialog, CRecalcDlgState::kName), "Dupont Marie");
    EXPECT_EQ(Text(dialog, 301), "Pensez à mettre à jour le fichier en quittant.");
}

}  // namespace

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CMotDePasseState.h"
#include "duzazore/document/CMotsDePasseState.h"
#include "duzazore/document/ui/CMotDePasseDlg.h"
#include "duzazore/document/ui/CMotsDePasseDlg.h"

namespace {

void Shot(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

QLineEdit* Edit(QWidget& dialog, int id)
{
    return dialog.findChild<QLineEdit*>(QString::number(id));
}

class PasswordDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { LangInitModules(); }
};

TEST_F(PasswordDialogsTest, PromptMasksTheEntryAndHandsItBack)
{
    CMotDePasseState state;
    CMotDePasseDlg dialog(state);
    dialog.show();
    Shot(dialog, "dialog-135");
    EXPECT_EQ(dialog.windowTitle(), "Mot de passe");
    QLineEdit* entry = Edit(dialog, CMotDePasseState::kEntry);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->echoMode(), QLineEdit::Password);
    EXPECT_EQ(entry->text(), "");
    QTest::keyClicks(entry, "Secret");
    dialog.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(state.m_entry, "Secret");
}

TEST_F(PasswordDialogsTest, PasswordsDialogShowsOnlyWhichLevelsAreSet)
{
    CMotsDePasseState state;
    state.m_isSet = {true, false, true};
    CMotsDePasseDlg dialog(state);
    dialog.show();
    Shot(dialog, "dialog-134");
    for (int i = 0; i < 3; ++i) {
        QLineEdit* edit = Edit(dialog, CMotsDePasseState::kFirstEntry + i);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->text(), "");
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit->placeholderText().isEmpty(), !state.m_isSet[i]);
    }
    QTest::keyClicks(Edit(dialog, 261), "mod");
    dialog.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(state.m_changed, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(state.m_entries[1], "mod");
}

}  // namespace

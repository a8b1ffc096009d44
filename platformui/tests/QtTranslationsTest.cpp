#include "platformui/QtTranslations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>

namespace {

// Qt's own texts follow the language and go back to English after the test.
class QtTranslationsTest : public testing::Test {
protected:
    void TearDown() override { platformui::LoadQtTranslations('E'); }

    static void Shoot(QWidget& window, const char* name)
    {
        if (const char* folder = std::getenv("NORVALE_SHOTS"))
            window.grab().save(QString(folder) + "/" + name + ".png");
    }
};

QString Plain(QString text)
{
    return text.remove('&');
}

TEST_F(QtTranslationsTest, FrenchMessageBoxAnswersOuiOrNon)
{
    ASSERT_TRUE(platformui::LoadQtTranslations('F'));
    QMessageBox box(QMessageBox::Question, "Tobrin Rozizuze 7",
                    QString::fromUtf8("Enregistrer les modifications ?"), QMessageBox::Yes | QMessageBox::No);
    box.show();
    EXPECT_EQ(Plain(box.button(QMessageBox::Yes)->text()), "Oui");
    EXPECT_EQ(Plain(box.button(QMessageBox::No)->text()), "Non");
    Shoot(box, "qt-fr-messagebox");
}

TEST_F(QtTranslationsTest, GermanFileDialogAndShortcutsThenBackToEnglish)
{
    ASSERT_TRUE(platformui::LoadQtTranslations('D'));
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(Plain(buttons->button(QDialogButtonBox::Cancel)->text()), "Abbrechen");
        Shoot(dialog, "qt-de-filedialog");
    }
    EXPECT_EQ(QKeySequence("Ctrl+O").toString(QKeySequence::NativeText), "Strg+O");

    // A language without a translation: Qt's English texts again.
    EXPECT_FALSE(platformui::LoadQtTranslations('E'));
    QMessageBox box(QMessageBox::Question, "x", "y", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Plain(box.button(QMessageBox::Yes)->text()), "Yes");
}

}  // namespace

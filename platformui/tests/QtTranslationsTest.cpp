#include "platformui/QtTranslations.h"
#include "platformui/ChooserProxyModel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <cstdlib>
#include <tuple>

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

// The chooser's list in the language: the type, size and date of a file
// as the language writes them, in columns wide enough for them, and a
// folder's type (which Qt's French table lacks).
TEST_F(QtTranslationsTest, ChooserListsFilesInTheLanguage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("Salaires 2026.sav"));
    QFile file(folder.filePath("Salaires 2026.sal6.gz"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(18500, 'x'));
    file.close();
    const QDateTime modified = QFileInfo(file).lastModified();
    for (const auto& [letter, locale, type, folderType] :
         {std::tuple{'D', QLocale::German, "Gzip-Archiv", "Verzeichnis"},
          std::tuple{'F', QLocale::French, "archive gzip", "Dossier"}}) {
        platformui::LoadQtTranslations(letter);
        QFileDialog dialog(nullptr, "x", folder.path());
        platformui::ChooserProxyModel::Install(dialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.resize(700, 400);
        dialog.show();
        auto* list = dialog.findChild<QTreeView*>("treeView");
        ASSERT_NE(list, nullptr);
        const QAbstractItemModel* model = list->model();
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(list->rootIndex()) == 2; }));
        const auto row = [&](const QString& name) {
            for (int r = 0; r < 2; ++r) {
                if (model->index(r, 0, list->rootIndex()).data().toString() == name)
                    return r;
            }
            return -1;
        };
        const int fileRow = row("Salaires 2026.sal6.gz");
        ASSERT_NE(fileRow, -1);
        EXPECT_EQ(
            model->index(row("Salaires 2026.sav"), 2, list->rootIndex()).data().toString().toStdString(),
            folderType)
            << letter;
        const QLocale swiss(locale, QLocale::Switzerland);
        const QString expected[] = {"Salaires 2026.sal6.gz", swiss.formattedDataSize(18500), type,
                                    swiss.toString(modified, QLocale::ShortFormat)};
        const auto text = [&](int column) {
            return model->index(fileRow, column, list->rootIndex()).data().toString();
        };
        const auto fits = [&](int column) {
            return list->columnWidth(column) >= list->fontMetrics().horizontalAdvance(text(column));
        };
        // The header sizes its columns to their texts at its next layout,
        // which a loaded machine may not have run yet: waited for.
        const bool allFit = QTest::qWaitFor([&] { return fits(0) && fits(1) && fits(2) && fits(3); });
        EXPECT_TRUE(allFit) << letter;
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(text(column), expected[column]) << letter << column;
            EXPECT_TRUE(fits(column)) << letter << column << ": " << list->columnWidth(column);
        }
        Shoot(dialog, letter == 'D' ? "qt-de-chooser" : "qt-fr-chooser");
    }
}

}  // namespace

#include "platformui/HelpWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUrl>

namespace {

TEST(HelpWindowTest, OpensTheAskedPageWithTheBookContentsAndHistory)
{
    const QString book = QCoreApplication::applicationDirPath() + "/resources/salaires/help/fr/help/";
    platformui::HelpWindow window;
    EXPECT_FALSE(window.Open(book + "no_such_page.htm"));
    ASSERT_TRUE(window.Open(book + "hid_file_dta.htm"));
    EXPECT_EQ(window.Contents()->count(), 17);
    EXPECT_TRUE(window.Browser()->toPlainText().contains("DTA"));
    window.Browser()->setSource(QUrl::fromLocalFile(book + "book_payments.htm"));
    EXPECT_TRUE(window.Browser()->isBackwardAvailable());
    window.Browser()->backward();
    EXPECT_TRUE(window.Browser()->source().path().endsWith("hid_file_dta.htm"));
    EXPECT_EQ(window.windowTitle(), "Aide");
    window.grab().save(QCoreApplication::applicationDirPath() + "/help-window.png");
    ASSERT_TRUE(
        window.Open(QCoreApplication::applicationDirPath() + "/resources/salaires/help/de/help/intro.htm"));
    EXPECT_EQ(window.windowTitle(), "Hilfe");
    EXPECT_TRUE(window.Browser()->toPlainText().contains("Willkommen"));
}

}  // namespace

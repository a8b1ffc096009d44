#pragma once
// F1 pressed in a window as a user would, and the page of the book it asked
// for. Header only: its users link Qt Widgets and Qt Test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <string>

#include "platform/ScriptedUi.h"

namespace norvale::testing {

// F1 in the window (on its focused control): the help page asked for, empty
// when none was. Anything else the UI service is asked is a failure.
inline std::string PressF1(QWidget& window)
{
    std::string other;
    platform::ScriptedUi script([&](const std::string& what) {
        if (what.find("help page") == std::string::npos)
            other += what + "; ";
    });
    platform::UiService* before = platform::InstalledUi();
    platform::SetUi(&script);
    window.activateWindow();
    QWidget* focus = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(focus, Qt::Key_F1);
    platform::SetUi(before);
    EXPECT_EQ(other, "");
    const auto pages = script.HelpPages();
    EXPECT_LE(pages.size(), 1u);
    return pages.empty() ? std::string() : pages.back();
}

// The page's name without its folder ("hidd_jferies.htm"), and its book's
// language folder ("fr", "de").
inline std::string PageName(const std::string& page)
{
    return page.substr(page.find_last_of('/') + 1);
}
inline std::string PageLanguage(const std::string& page)
{
    const size_t help = page.rfind("/help/");
    const size_t folder = help == std::string::npos ? help : page.rfind('/', help - 1);
    return folder == std::string::npos ? std::string() : page.substr(folder + 1, help - folder - 1);
}

// F1 in the window opens a page of its own in the book of that language: not
// the contents, a chapter or the welcome page.
inline std::string ExpectOwnPage(QWidget& window, const std::string& language)
{
    const std::string page = PressF1(window);
    const std::string name = PageName(page);
    EXPECT_FALSE(page.empty()) << "F1 opened nothing";
    EXPECT_EQ(PageLanguage(page), language) << page;
    EXPECT_NE(name, "intro.htm");
    EXPECT_NE(name, "hid_window_all.htm");
    EXPECT_NE(name.rfind("book_", 0), 0u) << name;
    return name;
}

}  // namespace norvale::testing

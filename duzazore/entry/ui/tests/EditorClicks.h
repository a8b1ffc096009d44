#pragma once
// What the tests of the definitions editor's window do as a clerk would:
// press a button, choose a tab, tick a base's box by its caption.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace editorclicks {

inline void Click(QWidget& dialog, const char* id)
{
    auto* button = dialog.findChild<QPushButton*>(id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void ClickTab(QWidget& dialog, int tab)
{
    auto* tabs = dialog.findChild<QTabBar*>("1217");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
}

inline void CheckBase(QWidget& dialog, const QString& caption)
{
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        if (box->text().endsWith(caption) && box->isVisible()) {
            if (!box->isChecked() && box->isEnabled())
                box->click();
            return;
        }
    }
    ADD_FAILURE() << caption.toStdString();
}

}  // namespace editorclicks

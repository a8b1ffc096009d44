#pragma once
// What the bridge's window tests share: pictures of the windows, controls
// found by id, buttons pressed and list boxes clicked as a user would.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "kestromui/CMyListCtrl.h"
#include "kestromui/WindowHelpers.h"

namespace zavwindows {

// With NORVALE_SHOTS naming a folder, the window is saved there as a picture,
// to look at it as a user would.
inline void Shot(QWidget& window, const std::string& name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + QString::fromStdString(name) + ".png");
}

template <class T> T* Control(QWidget& dialog, int id)
{
    return dynamic_cast<T*>(FindControl(&dialog, id));
}

inline void Click(QWidget& dialog, int id)
{
    auto* button = Control<QPushButton>(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// The rows a list of the dialog shows.
inline CMyListState& Rows(QWidget& dialog, int id)
{
    auto* list = Control<CMyListCtrl>(dialog, id);
    EXPECT_NE(list, nullptr) << id;
    return list->State();
}

// A click on the box of a row of the list.
inline void ClickBox(QWidget& dialog, int id, int row)
{
    auto* list = Control<CMyListCtrl>(dialog, id);
    ASSERT_NE(list, nullptr) << id;
    ASSERT_LT(row, list->topLevelItemCount());
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(8, rect.center().y()));
}

}  // namespace zavwindows

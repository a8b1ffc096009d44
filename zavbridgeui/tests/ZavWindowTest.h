#pragma once
// What the bridge's window tests share: pictures of the windows, controls
// found by id, buttons pressed and list boxes clicked as a user would, and
// the registration of a contract in dialog 129.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include <functional>

#include "kestromui/CMyListCtrl.h"
#include "testsupport/PlayingUi.h"
#include "testsupport/WindowTest.h"

namespace zavwindows {

using norvale::testing::Click;
using norvale::testing::Control;
using norvale::testing::Shot;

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

// Dialog 129 played: "Ajouter" registers the contract the stand-in offers
// (offer writes its driving file); it stands ticked for payment files, and
// "Fermer" closes.
inline void RegisterPaymentContract(QDialog& d, const std::function<void()>& offer)
{
    EXPECT_EQ(Rows(d, 1001).GetCount(), 0);
    offer();
    Click(d, 1003);
    ASSERT_EQ(Rows(d, 1001).GetCount(), 1);
    EXPECT_EQ(Rows(d, 1001).GetItemCheck(0), 1);
    Click(d, 1);
}

}  // namespace zavwindows

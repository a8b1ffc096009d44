#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>

#include "duzazore/shell/ui/CClipboardText.h"
#include "duzazore/shell/ui/DlgHelpers.h"

namespace {

QStringList Rows(const QListWidget& list)
{
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows << list.item(i)->text() + ":" + list.item(i)->data(Qt::UserRole).toString();
    return rows;
}

TEST(DlgHelpersTest, ListRowsMoveWithTheirDataAndTheSelectionFollows)
{
    QListWidget list;
    for (const char* text : {"a", "b", "c"}) {
        auto* item = new QListWidgetItem(text, &list);
        item->setData(Qt::UserRole, QString(text).toUpper());
    }
    list.setCurrentRow(2);
    ListBoxMoveUp(&list);
    EXPECT_EQ(Rows(list), (QStringList{"a:A", "c:C", "b:B"}));
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(ListBoxMoveDown(&list), 2);
    EXPECT_EQ(ListBoxMoveDown(&list), 2);  // already last
    ListBoxReplaceString(&list, 0, "z", true);
    EXPECT_EQ(Rows(list), (QStringList{"b:B", "c:C", "z:A"}));
    EXPECT_EQ(list.currentRow(), 2);
    ListBoxDeleteString(&list, 2);  // the selected last row: the new last one
    EXPECT_EQ(list.currentRow(), 1);
    list.setCurrentRow(-1);
    EXPECT_EQ(ListBoxMoveDown(&list), -1);
}

TEST(DlgHelpersTest, ChecksCombosAndMissingControls)
{
    QWidget dialog;
    auto* box = new QCheckBox("x", &dialog);
    box->setObjectName("1001");
    SetDlgCheck(&dialog, 1001, 2);
    EXPECT_EQ(GetDlgCheck(&dialog, 1001), 2);
    SetDlgCheck(&dialog, 1001, 1);
    EXPECT_EQ(GetDlgCheck(&dialog, 1001), 1);
    EXPECT_EQ(GetDlgCheck(&dialog, 4711), 0);
    ShowDlgControls(&dialog, {1001, 4711}, false);
    EXPECT_TRUE(box->isHidden());
    QComboBox combo;
    combo.addItem("a", 5);
    combo.addItem("b", 9);
    EXPECT_EQ(ComboFindItemData(&combo, 9), 1);
    EXPECT_EQ(ComboFindItemData(&combo, 7), -1);
}

TEST(ClipboardTextTest, LongTextsGoWholeWithEachLineCut)
{
    CClipboardText text;
    text.AddLine(std::string("Nom\tMontant\nignored"));
    const std::string row(100, 'x');
    for (int i = 0; i < 1000; ++i)  // over 64 KB
        text.AddLine(row);
    EXPECT_EQ(text.Text().size(), 13u + 1000u * 102u);
    EXPECT_EQ(text.Text().substr(0, 13), "Nom\tMontant\r\n");
    text.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text().size(), qsizetype(text.Text().size()));
}

}  // namespace

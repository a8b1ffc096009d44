// A new file's payment command is greyed: highlighted in the menu where
// the arrow keys reach it, its status text says what enables it, in French and in German, and it does
// nothing; the company's account typed in, it is enabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/tests/ModelFileTest.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/exchange/PaymentCommand.h"
#include "duzazore/shell/HelpTopics.h"
#include "platform/SpecialFolders.h"

namespace {

constexpr int kFrenchCommand = 32975;
constexpr int kGermanCommand = 32974;

class GreyedPaymentCommandTest : public ModelFileTest {
protected:
    // Highlights the command in its menu with the keyboard, as a clerk
    // looking through the menu does; the menu it stands in.
    static QMenu* Highlight(CMainFrame& main, QAction* command)
    {
        for (QAction* entry : main.menuBar()->actions()) {
            QMenu* menu = entry->menu();
            if (menu == nullptr || !menu->actions().contains(command))
                continue;
            main.menuBar()->setActiveAction(entry);
            for (int step = 0; step < menu->actions().size() && menu->activeAction() != command; ++step)
                QTest::keyClick(menu, Qt::Key_Down);
            return menu;
        }
        return nullptr;
    }
};

TEST_F(GreyedPaymentCommandTest, StatusTextSaysWhatEnablesTheCommand)
{
    struct Case {
        int language;
        const char* identity;  // the menu path the text names
        const char* account;
        const char* mode;  // the page says the mode changes nothing
    };
    const Case cases[] = {{0, "Entreprise > Identit\u00e9...", "IBAN", "le mode simplifi\u00e9"},
                          {1, "Firma > Identit\u00e4t...", "IBAN", "Der vereinfachte"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        CDuzazoreApp app;
        ASSERT_TRUE(app.InitInstance({ModelFile(c.language == 1 ? "Loehne 2027" : "Salaires 2027")}));
        CMainFrame* main = app.MainFrame();
        main->Execute(c.language == 1 ? kGermanCommand : kFrenchCommand);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        QAction* command = main->Action(kCmdPaymentFile);
        ASSERT_NE(command, nullptr);
        EXPECT_FALSE(command->isEnabled());
        const QString status = command->statusTip();
        EXPECT_TRUE(status.contains(QString::fromUtf8(c.identity))) << status.toStdString();
        EXPECT_TRUE(status.contains(c.account)) << status.toStdString();

        // Its help page says it too.
        std::ifstream page(HelpBookFolder(platform::ProgramFolder(), c.language) + "/help/hid_file_dta.htm");
        const QString help = QString::fromStdString(std::string(std::istreambuf_iterator<char>(page), {}));
        EXPECT_TRUE(help.contains(QString(c.identity).replace(">", "&gt;"))) << help.toStdString();
        EXPECT_TRUE(help.contains(c.account));
        EXPECT_TRUE(help.contains(QString::fromUtf8(c.mode))) << help.toStdString();

        QSignalSpy triggered(command, &QAction::triggered);
        QMenu* menu = Highlight(*main, command);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->activeAction(), command);
        EXPECT_EQ(main->statusBar()->currentMessage(), status);
        // The highlight is drawn around the greyed entry, where the keys stand.
        const QRect place = menu->actionGeometry(command);
        const QImage shown = menu->grab().toImage();
        EXPECT_EQ(shown.pixelColor(place.left() + place.width() / 2, place.top()),
                  menu->palette().color(QPalette::Active, QPalette::Highlight));
        if (const char* folder = std::getenv("SALAIRES_GRAB")) {
            main->grab().save(QString("%1/greyed-payment-%2.png").arg(folder).arg(c.language));
            menu->grab().save(QString("%1/greyed-payment-menu-%2.png").arg(folder).arg(c.language));
        }
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_EQ(triggered.count(), 0);
        menu->close();

        // The company's IBAN typed in Identité enables it.
        CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
        rub::FieldId iban = 0;
        ASSERT_NE(doc.GetRubriqueTable()->FindByGralmSource(4, 16, iban), nullptr);
        doc.GetCompany()->SetText("CH93 0076 2011 6238 5295 7", iban, -1, 0);
        doc.CheckPaymentSetup();
        main->UpdateActions();
        EXPECT_TRUE(command->isEnabled());
        main->Execute(kFrenchCommand);
        app.ExitInstance();
    }
}

}  // namespace

// The main window after a long day of files opened from the recent-files
// list and closed, each through its menu entry: every activation builds the
// menu bar anew, and the menus it replaces go, so the window holds as many
// menus, bars and actions after the tenth file as after the first. The
// menus are replaced from inside their own entries (the recent file, the
// close, a window chosen in the Window menu); built with the sanitizers, a
// menu freed under its own key press fails here.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/tests/ModelFileTest.h"
#include "testsupport/TestRoot.h"

namespace {

// What the main window holds; a rebuilt menu bar may not add to it.
struct MainWindowHoldings {
    qsizetype menus = 0;
    qsizetype bars = 0;
    qsizetype actions = 0;
    qsizetype windowActions = 0;
    qsizetype widgets = 0;

    bool operator==(const MainWindowHoldings&) const = default;
};

void PrintTo(const MainWindowHoldings& h, std::ostream* out)
{
    *out << h.menus << " menus, " << h.bars << " bars, " << h.actions << " actions, " << h.windowActions
         << " window actions, " << h.widgets << " widgets";
}

class MenusAfterManyFilesTest : public ModelFileTest {
protected:
    static constexpr int kClose = 57602;
    static constexpr int kFirstRecentFile = 57616;
    static constexpr int kCycles = 10;

    void TearDown() override
    {
        m_app.ExitInstance();
        ModelFileTest::TearDown();
    }
    void Start(const std::string& path)
    {
        ASSERT_TRUE(m_app.InitInstance({path}));
        m_main = m_app.MainFrame();
        m_main->resize(900, 500);
        m_main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main));
    }
    QMenu* Popup(const QString& title) const
    {
        for (QAction* top : m_main->menuBar()->actions())
            if (top->menu() != nullptr && top->text() == title)
                return top->menu();
        return nullptr;
    }
    // The entry chosen as the clerk does: the menu opened, the entry
    // highlighted, Enter.
    void Choose(const QString& title, const std::function<QAction*(QMenu&)>& entryOf)
    {
        QMenu* menu = Popup(title);
        ASSERT_NE(menu, nullptr);
        menu->popup(m_main->mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* entry = entryOf(*menu);
        ASSERT_NE(entry, nullptr);
        menu->setActiveAction(entry);
        QTest::keyClick(menu, Qt::Key_Return);
        Settle();
    }
    void ChooseInFileMenu(int command)
    {
        Choose("&Fichier", [this, command](QMenu&) { return m_main->Action(command); });
    }
    // The Window menu's entry of the window whose title holds the name.
    void ChooseWindow(const QString& name)
    {
        Choose(QString::fromUtf8("Fe&nêtre"), [&name](QMenu& windows) -> QAction* {
            for (QAction* action : windows.actions())
                if (action->isCheckable() && action->text().contains(name))
                    return action;
            return nullptr;
        });
    }
    // Closed windows and replaced menus go once the program is back in its
    // loop.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    MainWindowHoldings Held() const
    {
        return {m_main->findChildren<QMenu*>().size(), m_main->findChildren<QToolBar*>().size(),
                m_main->findChildren<QAction*>().size(), m_main->actions().size(),
                QApplication::allWidgets().size()};
    }

    CDuzazoreApp m_app;
    CMainFrame* m_main = nullptr;
};

TEST_F(MenusAfterManyFilesTest, OpenedFromTheRecentFilesAndClosedTenTimes)
{
    Start(ModelFile());
    const auto cycle = [this] {
        ChooseInFileMenu(kClose);
        ASSERT_EQ(m_main->ActiveFrame(), nullptr);
        ChooseInFileMenu(kFirstRecentFile);
        ASSERT_NE(m_main->ActiveFrame(), nullptr);
    };
    cycle();
    const MainWindowHoldings first = Held();
    for (int i = 1; i < kCycles; ++i)
        cycle();
    EXPECT_EQ(Held(), first);
}

// Two files, the second opened and closed again and again, the Window menu
// bringing each to the front in between.
TEST_F(MenusAfterManyFilesTest, TheWindowMenuChoosesBetweenTwoFilesTenTimes)
{
    const std::string first = ModelFile("Salaires 2027");
    const std::string second = ModelFile("Autre 2027");
    Start(first);
    ASSERT_NE(m_app.OpenDocumentFile(second), nullptr);
    const auto cycle = [this] {
        ChooseWindow("Salaires 2027");
        ASSERT_EQ(m_main->MdiArea()->subWindowList().size(), 2);
        ChooseWindow("Autre 2027");
        ChooseInFileMenu(kClose);
        ASSERT_EQ(m_main->MdiArea()->subWindowList().size(), 1);
        ChooseInFileMenu(kFirstRecentFile);
        ASSERT_EQ(m_main->MdiArea()->subWindowList().size(), 2);
    };
    cycle();
    const MainWindowHoldings held = Held();
    for (int i = 1; i < kCycles; ++i)
        cycle();
    EXPECT_EQ(Held(), held);
}

// A command that rebuilds the bar and then runs a loop of its own, as the
// new year's message box does: the menu it was chosen in, still at work
// under it, stays whole until the program is back in its own loop.
TEST_F(MenusAfterManyFilesTest, AMenuOutlivesTheLoopOfItsEntrysCommand)
{
    Start(ModelFile());
    const QPointer<QMenu> fileMenu = Popup("&Fichier");
    bool wholeAfterTheLoop = false;
    QObject::connect(m_main->Action(kClose), &QAction::triggered, m_main, [&] {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        wholeAfterTheLoop = !fileMenu.isNull();
    });
    ChooseInFileMenu(kClose);
    EXPECT_TRUE(wholeAfterTheLoop);
    EXPECT_TRUE(QTest::qWaitFor([&fileMenu] { return fileMenu.isNull(); }));
}

// The bars the start replaces, before the program's loop runs, go once it
// runs: only the menus of the bar shown stay.
TEST_F(MenusAfterManyFilesTest, MenusReplacedAtTheStartGoInTheProgramsLoop)
{
    Start(ModelFile());
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    qsizetype shown = 0;
    for (QAction* top : m_main->menuBar()->actions())
        shown += top->menu() != nullptr ? 1 : 0;
    EXPECT_EQ(m_main->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), shown);
}

}  // namespace

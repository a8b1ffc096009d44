// The titles of the main window and of the document's windows, and the
// presentation combo following the window in front.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <filesystem>

#include "duzazore/app/CPresDesigner.h"
#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CEmplView.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/CPresFrame.h"
#include "duzazore/app/ui/tests/ModelFileTest.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/document/CChoixPresentationState.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"
#include "duzazore/shell/CAppProfile.h"
#include "platform/ScriptedUi.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"

namespace {

class WindowTitleTest : public ModelFileTest {
protected:
    static int SlotNamed(const CDuzazoreDoc& doc, const std::string& name)
    {
        for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots; ++slot)
            if (const CGraList* list = doc.GetPresentation(slot); list && list->GetName().GetText() == name)
                return slot;
        return -1;
    }
};

TEST_F(WindowTitleTest, OneTitleWhateverWindowIsInFront)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({ModelFile()}));
    CMainFrame* main = app.MainFrame();
    main->show();
    const QString program = QApplication::applicationDisplayName();
    CDuzazoreFrame* frame = main->ActiveFrame();
    ASSERT_NE(frame, nullptr);
    CDuzazoreDoc& doc = frame->GetDocument();
    const QString mode = doc.IsCompleteMode() ? "Mode complet" : QString::fromUtf8("Mode simplifié");
    const QString table = QString::fromUtf8("Salaires 2027.sal6 - Tableau général, ") + mode;
    EXPECT_EQ(frame->windowTitle(), table);
    EXPECT_EQ(main->windowTitle(), table + " - " + program);

    // The model's screen presentation is offered; chosen, its window comes
    // to the front under its own title, and the combo shows it.
    QComboBox* combo = main->PresentationCombo();
    ASSERT_GE(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QString::fromUtf8("Tableau général"));
    const int index = combo->findText("Salaires du mois");
    ASSERT_GT(index, 0);
    emit combo->activated(index);
    CPresFrame* pres = main->ActivePresFrame();
    ASSERT_NE(pres, nullptr);
    const QString screen = "Salaires 2027.sal6 - Salaires du mois, " + mode;
    EXPECT_EQ(pres->windowTitle(), screen);
    EXPECT_EQ(main->windowTitle(), screen + " - " + program);
    EXPECT_EQ(combo->currentText(), "Salaires du mois");

    // Modified: each window shows the star once, the main title holds the
    // program's name and the document once each.
    doc.SetModifiedFlag(1);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Salaires 2027.sal6* - Tableau général, ") + mode);
    EXPECT_EQ(pres->windowTitle(), "Salaires 2027.sal6* - Salaires du mois, " + mode);
    EXPECT_EQ(main->windowTitle(), pres->windowTitle() + " - " + program);
    EXPECT_EQ(main->windowTitle().count(program), 1);
    EXPECT_EQ(main->windowTitle().count("Salaires 2027.sal6"), 1);

    // Back to the general table, then the presentation list (Ctrl+L) brings
    // the presentation to the front again: the combo follows each time.
    emit combo->activated(0);
    EXPECT_EQ(main->ActivePresFrame(), nullptr);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(main->windowTitle(), frame->windowTitle() + " - " + program);
    const int slot = SlotNamed(doc, "Salaires du mois");
    ASSERT_GE(slot, 0);
    platform::ScriptedUi script;
    script.ExpectDialog(CChoixPresentationState::kTemplate, platform::kOk, [slot](platform::DialogState& s) {
        auto& list = dynamic_cast<CChoixPresentationState&>(s);
        list.SetShowModels(true, list.Shown());
        list.Select(slot, list.Shown());
        list.Accept(list.Shown());
    });
    Scripted(script, [&] { ASSERT_TRUE(main->Execute(CChoixPresentationState::kCommand)); });
    ASSERT_EQ(main->ActivePresFrame(), pres);
    EXPECT_EQ(combo->currentText(), "Salaires du mois");
    EXPECT_EQ(main->windowTitle(), pres->windowTitle() + " - " + program);
    app.ExitInstance();
}

// A presentation window open when the language changes speaks the new one:
// its title names the presentation in German, its list of employees too.
TEST_F(WindowTitleTest, PresentationWindowFollowsTheLanguage)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({ModelFile()}));
    CMainFrame* main = app.MainFrame();
    QComboBox* combo = main->PresentationCombo();
    emit combo->activated(combo->findText("Salaires du mois"));
    CPresFrame* pres = main->ActivePresFrame();
    ASSERT_NE(pres, nullptr);
    constexpr int kGerman = 32974;
    constexpr int kFrench = 32975;
    // The texts the presentation shows, as last evaluated.
    const auto shows = [pres](const std::string& text) {
        const auto& objects = pres->Designer().GetPresentation()->GetObjectList();
        return std::any_of(objects.begin(), objects.end(),
                           [&](const auto& object) { return object->GetValueText() == text; });
    };
    ASSERT_TRUE(shows("Salaire brut"));
    main->Execute(kGerman);
    EXPECT_TRUE(shows("Bruttolohn"));
    EXPECT_FALSE(shows("Salaire brut"));
    EXPECT_TRUE(pres->windowTitle().contains(QString::fromUtf8("Löhne des Monats")))
        << pres->windowTitle().toStdString();
    const QListWidget* list = pres->GetEmplView()->List();
    ASSERT_GE(list->count(), 2);
    EXPECT_EQ(list->item(list->count() - 1)->text(), QString::fromUtf8("Anzahl Löhne"));
    EXPECT_EQ(pres->GetEmplView()->findChild<QLabel*>()->text().trimmed(), "Name/Vorname");
    main->Execute(kFrench);
    EXPECT_TRUE(shows("Salaire brut"));
    EXPECT_TRUE(pres->windowTitle().contains("Salaires du mois"));
    EXPECT_EQ(list->item(list->count() - 1)->text(), "Nombre de salaires");
    app.ExitInstance();
}

// A file whose name has an accent (a UTF-8 path) is named whole in the
// titles and the status bar.
TEST_F(WindowTitleTest, AFileNameWithAnAccentReadsInTheTitle)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({ModelFile("L\xC3\xB6hne 2027")}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreFrame* frame = main->ActiveFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->windowTitle().startsWith(QString::fromUtf8("Löhne 2027.sal6 - ")))
        << frame->windowTitle().toStdString();
    EXPECT_TRUE(main->windowTitle().startsWith(QString::fromUtf8("Löhne 2027.sal6 - ")));
    app.ExitInstance();
}

}  // namespace

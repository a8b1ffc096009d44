// The installer's windows, offscreen: how each page ends from its buttons,
// the entries they keep, and a picture of each (NORVALE_SHOTS names the
// folder the pictures go to).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>

#include "install/CInstallMessages.h"
#include "install/pages/CAgreementPageState.h"
#include "install/pages/CDiskState.h"
#include "install/pages/CDocumentsPageState.h"
#include "install/pages/CFolderPageState.h"
#include "install/pages/CInfoPageState.h"
#include "install/pages/CLanguageState.h"
#include "install/pages/CLastPageState.h"
#include "install/pages/CPersonalizePageState.h"
#include "install/pages/CPreviousInstallPageState.h"
#include "install/pages/CProgressState.h"
#include "install/pages/CSearchState.h"
#include "install/pages/CSuccessPageState.h"
#include "install/pages/CUpdatePageState.h"
#include "install/ui/CInstallPage.h"
#include "install/ui/CMainFrame.h"
#include "install/ui/InstallerWindows.h"
#include "platform/Cp1252.h"
#include "platformui/QtUi.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

void Shot(QWidget& window, const std::string& name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/installer-" + QString::fromStdString(name) + ".png");
}

template <class T> T* Control(QWidget& window, int id)
{
    return window.findChild<T*>(QString::number(id));
}

// The pages in one language, built through the registered windows.
class InstallerWindowsTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        messages.Load(GetParam());
        InstallInstallerWindows(ui, messages);
    }
    std::unique_ptr<QDialog> Show(int templateId, platform::DialogState& state)
    {
        auto dialog = ui.MakeDialog(templateId, state, nullptr);
        EXPECT_TRUE(dialog) << templateId;
        if (dialog) {
            dialog->show();
            QApplication::processEvents();
        }
        return dialog;
    }
    std::string Name(const std::string& window) const { return window + "-" + GetParam(); }

    CInstallMessages messages;
    platformui::QtUi ui;
};

// Each page ends with 1, 117 or 2 from its buttons; Cancel asks first.
TEST_P(InstallerWindowsTest, PagesEndWithTheirButtons)
{
    CFolderPageState folder(messages);
    folder.defaultFolder = folder.folder = "/opt/Norvale/Salaires";
    folder.personal = {true, "Anne Muller", "Muller SA"};
    CDocumentsPageState documents(messages);
    documents.folder = "/home/anne/Documents/Salaires";
    CPersonalizePageState personalize(messages);
    personalize.slotTexts[0] = "Veuillez indiquer votre nom et celui de votre entreprise.";
    CAgreementPageState agreement(messages);
    agreement.lines = {"Tobrin Rozizuze calcule les salaires selon les règles que vous lui donnez.", "",
                       "Vos fichiers de salaires restent sur votre ordinateur."};
    CUpdatePageState update(messages);
    CPreviousInstallPageState previous(messages);
    previous.product = "Tobrin Rozizuze 7";
    previous.folder = "/opt/Norvale/Salaires";
    struct Case {
        const char* name;
        int templateId;
        platform::DialogState* state;
        int button;
        int result;
    } cases[] = {
        {"104", 104, &folder, 1, 1},          {"104", 104, &folder, 117, 117},
        {"104", 104, &folder, 2, 2},          {"126", 126, &documents, 1, 1},
        {"109", 109, &personalize, 117, 117}, {"127", 127, &agreement, 134, 1},
        {"127", 127, &agreement, 2, 2},       {"121", 121, &update, 1, 1},
        {"122", 122, &previous, 1, 1},
    };
    for (const Case& c : cases) {
        if (c.result == 2)
            TestUi().ExpectMessage(40020, platform::kYes);
        auto page = Show(c.templateId, *c.state);
        if (c.button == 1 && c.result == 1)
            Shot(*page, Name(c.name));
        Control<QPushButton>(*page, c.button)->click();
        EXPECT_EQ(page->result(), c.result) << c.name << " " << c.button;
        EXPECT_FALSE(page->isVisible()) << c.name;
    }
    Shot(*Show(109, personalize), Name("109"));
}

TEST_P(InstallerWindowsTest, PreviousIsDisabledOnTheFirstPageAndNoKeepsTheEntries)
{
    CPersonalizePageState page(messages);
    page.firstPage = true;
    auto dialog = Show(109, page);
    EXPECT_FALSE(Control<QPushButton>(*dialog, 117)->isEnabled());
    auto* name = Control<QLineEdit>(*dialog, 101);
    name->setFocus();
    QTest::keyClicks(name, QString(45, 'a'));
    EXPECT_EQ(name->text().size(), 40);  // the 41st cannot be typed
    TestUi().ExpectMessage(40020, platform::kNo);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(name->text(), QString(40, 'a'));
    Control<QPushButton>(*dialog, 1)->click();
    EXPECT_EQ(page.name, std::string(40, 'a'));
}

// The name page takes the name as soon as it shows: typing needs no click.
TEST_P(InstallerWindowsTest, TheNamePageTakesTypingAtOnce)
{
    CPersonalizePageState page(messages);
    auto dialog = Show(109, page);
    auto* name = Control<QLineEdit>(*dialog, 101);
    ASSERT_EQ(dialog->focusWidget(), name);
    QTest::keyClicks(dialog->focusWidget(), "Anna Keller");
    Control<QPushButton>(*dialog, 1)->click();
    EXPECT_EQ(page.name, "Anna Keller");
}

TEST_P(InstallerWindowsTest, AgreementYesFollowsTheBox)
{
    CAgreementPageState page(messages);
    page.lines = {"Contrat"};
    page.confirmation = "J'ai lu le contrat et je l'accepte.";
    auto dialog = Show(127, page);
    auto* yes = Control<QPushButton>(*dialog, 134);
    auto* box = Control<QCheckBox>(*dialog, 1009);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(yes->isEnabled());
    box->setChecked(true);
    EXPECT_TRUE(yes->isEnabled());
    Shot(*dialog, Name("127-confirmation"));
    box->setChecked(false);
    EXPECT_FALSE(yes->isEnabled());
}

TEST_P(InstallerWindowsTest, FolderPageBrowsesAndChecks)
{
    CFolderPageState page(messages);
    page.defaultFolder = page.folder = "/opt/Norvale/Salaires";
    int checks = 0;
    page.folderCheck = [&checks](const std::string& folder) {
        ++checks;
        return folder == "/srv/apps/Salaires";
    };
    auto dialog = Show(104, page);
    TestUi().ExpectFileChoice(std::string("/srv/apps"));
    Control<QPushButton>(*dialog, 126)->click();
    const platform::FileChoiceRequest asked = TestUi().FileChoices().back();
    EXPECT_TRUE(asked.folder);
    EXPECT_EQ(asked.initialFolder, "/opt/Norvale");
    EXPECT_EQ(asked.title, platform::Utf8ToCp1252(messages.Text(40034)));
    EXPECT_EQ(Control<QLineEdit>(*dialog, 101)->text(), "/srv/apps/Salaires");
    Control<QLineEdit>(*dialog, 101)->setText("/refused");
    Control<QPushButton>(*dialog, 1)->click();
    EXPECT_TRUE(dialog->isVisible());
    Control<QLineEdit>(*dialog, 101)->setText("/srv/apps/Salaires");
    Control<QPushButton>(*dialog, 1)->click();
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_EQ(checks, 2);
}

TEST_P(InstallerWindowsTest, EndPagesAndEscape)
{
    CSuccessPageState success(messages);
    success.slotTexts = {"Tobrin Rozizuze 7.1.41/F a été installé.",
                         "Vous pouvez maintenant commencer à saisir vos salaires.", "", "", ""};
    success.desktopLines = {"Créer un raccourci sur le bureau", "Tobrin Rozizuze 7", "/opt/a/salaires", "$"};
    success.launchLines = {"Lancer Tobrin Rozizuze", "/opt/a/salaires"};
    auto page = Show(128, success);
    QTest::keyClick(page.get(), Qt::Key_Escape);
    EXPECT_TRUE(page->isVisible());
    Control<QCheckBox>(*page, 1009)->setChecked(true);
    Shot(*page, Name("128"));
    Control<QPushButton>(*page, 1)->click();
    EXPECT_EQ(success.desktopIcon, 1);
    EXPECT_EQ(success.autoLaunch, 0);

    CLastPageState last(messages);
    last.programFolder = "/opt/Norvale/Salaires";
    last.examplesFolder = "/home/anne/Documents/Salaires/Exemples";
    page = Show(129, last);
    EXPECT_FALSE(Control<QPushButton>(*page, 126)->isVisible());
    Shot(*page, Name("129"));
    last.webAddress = "www.norvale.ch/salaires";
    page = Show(129, last);
    TestUi().ExpectOpen("http://www.norvale.ch/salaires");
    Control<QPushButton>(*page, 126)->click();
    EXPECT_EQ(page->result(), 1);

    CInfoPageState info(messages);
    info.lines = {"Le logiciel a été publié sur le serveur.", "Installez-le depuis chaque poste."};
    page = Show(133, info);
    Shot(*page, Name("133"));
    // "Aide": the installation's chapter of the book the set carries.
    TestUi().ExpectHelp(GetParam() == 'D' ? "/help/de/help/book_install.htm"
                                          : "/help/fr/help/book_install.htm");
    Control<QPushButton>(*page, 126)->click();
    QTest::keyClick(page.get(), Qt::Key_Escape);  // no question
    EXPECT_EQ(page->result(), 2);

    CPreviousInstallPageState previous(messages);
    previous.product = "Tobrin Rozizuze 7";
    previous.folder = "/opt/Norvale/Salaires";
    EXPECT_FALSE(Control<QLabel>(*Show(122, previous), 129)->isVisible());
    previous.warning = "Les anciens modèles seront supprimés.";
    page = Show(122, previous);
    Shot(*page, Name("122"));
    auto* warning = Control<QLabel>(*page, 129);
    EXPECT_TRUE(warning->isVisible());
    Control<QRadioButton>(*page, 121)->click();
    EXPECT_FALSE(warning->isVisible());
    EXPECT_EQ(previous.choice, CPreviousInstallPageState::kElsewhere);

    CUpdatePageState update(messages);
    Shot(*Show(121, update), Name("121"));
    CDocumentsPageState documents(messages);
    documents.folder = "/home/anne/Documents/Salaires";
    Shot(*Show(126, documents), Name("126"));
}

TEST_P(InstallerWindowsTest, SmallDialogsAndTheBackdrop)
{
    CLanguageState language(
        {"12,F,Français,OK,Annuler,Installation de Tobrin Rozizuze,Veuillez choisir la langue "
         "de l’installation.",
         "7,D,Deutsch,OK,Abbrechen,Installation von Tobrin Rozizuze,Bitte wählen Sie die "
         "Sprache der Installation."});
    auto dialog = Show(134, language);
    Shot(*dialog, Name("134"));
    Control<QComboBox>(*dialog, 137)->setCurrentIndex(1);
    Control<QPushButton>(*dialog, 1)->click();
    EXPECT_EQ(language.chosen, 'D');

    // The insert-disk question: its message, and OK or Cancel in the language.
    CDiskState disk;
    disk.caption = messages.Text(40000);
    disk.text = platform::FillArguments(messages.Text(40006), {"Tobrin Rozizuze 2", "/media/anne"});
    dialog = Show(131, disk);
    Shot(*dialog, Name("131"));
    EXPECT_NE(Control<QLabel>(*dialog, 124)->text().toStdString().find("Tobrin Rozizuze 2"),
              std::string::npos);
    Control<QPushButton>(*dialog, 2)->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    CProgressState progress(messages);
    progress.caption = "Installation de Tobrin Rozizuze 7.1.41/F";
    platform::UiScope scope(ui);
    progress.Show();
    progress.SetFile("/opt/Norvale/Salaires/MODELE6.SAL6", 40021);
    progress.SetFolder("/opt/Norvale/Salaires");
    progress.SetPercent(42);
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "130" && w->isVisible())
            window = w;
    }
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Control<QLabel>(*window, 102)->text().toStdString(), progress.fileText);
    Shot(*window, Name("130"));
    progress.Hide();

    CSearchState search;
    auto view = ui.OpenView(CSearchState::kTemplate, search);
    search.folder = "/opt/Norvale";
    view->Refresh();
    Shot(*dynamic_cast<QWidget*>(view.get()), Name("119"));
    view.reset();

    CBackdropState backdrop;
    backdrop.title = "Installation de Tobrin Rozizuze 7.1.41/F";
    CMainFrame frame(backdrop);
    frame.resize(800, 600);
    frame.show();
    const QImage bands = frame.grab().toImage();
    EXPECT_EQ(bands.pixelColor(400, 595), QColor(0, 0, 5));
    EXPECT_EQ(bands.pixelColor(400, 305), QColor(0, 0, 255 - 30 * 255 / 60));
    Shot(frame, Name("backdrop"));
    backdrop.background = CInstallPage::PicturePath(0).toStdString();
    backdrop.smallPicture = CInstallPage::PicturePath(2).toStdString();
    frame.update();
    Shot(frame, Name("backdrop-picture"));
}

INSTANTIATE_TEST_SUITE_P(Languages, InstallerWindowsTest, ::testing::Values('F', 'D'));

}  // namespace

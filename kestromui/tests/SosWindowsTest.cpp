// The recovery open (4100) and the access-file information (4101), built by
// the windows the library installs and shown offscreen as the user sees them;
// their rules are the states' (kestrom's tests).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "kestrom/CSosInfoState.h"
#include "kestrom/CSosOpenState.h"
#include "kestromui/KestromWindows.h"
#include "kestromui/WindowHelpers.h"
#include "platformui/QtText.h"
#include "platformui/QtUi.h"
#include "testsupport/TestRoot.h"

namespace {

void Shot(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

template <class T> T* Control(QWidget& dialog, int id)
{
    return qobject_cast<T*>(FindControl(&dialog, id));
}

std::string MakeFile(const std::string& name)
{
    const std::string path = norvale::testing::TestRoot() + "/" + name;
    std::ofstream(path) << "x";
    return path;
}

class SosWindowsTest : public ::testing::Test {
protected:
    SosWindowsTest() { InstallKestromWindows(m_ui); }
    // The registered window of the state, shown without a modal run.
    std::unique_ptr<QDialog> Show(int templateId, platform::DialogState& state)
    {
        std::unique_ptr<QDialog> dialog = m_ui.MakeDialog(templateId, state, nullptr);
        if (dialog) {
            dialog->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        }
        return dialog;
    }
    platformui::QtUi m_ui;
};

// The document's own file and the newest automatic backup exist; the local
// copy, the previous version and the older backup do not.
TEST_F(SosWindowsTest, RecoveryOffersTheWaysWhoseFilesExist)
{
    const std::string document = MakeFile("paie.sal6");
    const std::string autosave = MakeFile("Autosave0.sk1");
    CSosOpenState state("", "/home/anne/paie.sal6", 1);
    state.SetFromList(0, {document, ""});
    state.SetFromList(1, {});
    state.SetFromFile(2, autosave);
    state.SetFromList(3, {norvale::testing::TestRoot() + "/paie.SA~6", ""});
    state.SetFromFile(CSosOpenState::kOlderBackup, norvale::testing::TestRoot() + "/Autosave1.sk1");
    state.Initialise();
    const std::unique_ptr<QDialog> dialog = Show(CSosOpenState::kTemplate, state);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Ouverture en cas de problème"));
    EXPECT_EQ(
        Control<QLabel>(*dialog, CSosOpenState::kMessage)->text(),
        "L'ouverture pr\u00e9c\u00e9dente du fichier\n/home/anne/paie.sal6\na \u00e9chou\u00e9. Voulez-vous :");
    EXPECT_FALSE(Control<QLabel>(*dialog, CSosOpenState::kIcon)->pixmap().isNull());
    const bool available[] = {true, false, true, false, false};
    for (int k = 0; k < CSosOpenState::kOptions; ++k) {
        SCOPED_TRACE(k);
        QRadioButton* radio = Control<QRadioButton>(*dialog, CSosOpenState::kFirstOption + k);
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->isEnabled(), available[k]);
        EXPECT_EQ(radio->text(), platformui::ToQt(state.OptionText(k)));
    }
    // The local copy asked for is missing: the selection moved to the backup,
    // with the backup's date under its caption.
    QRadioButton* backup = Control<QRadioButton>(*dialog, 1203);
    EXPECT_TRUE(backup->isChecked());
    EXPECT_TRUE(backup->text().startsWith(
        QString::fromUtf8("Restituer depuis la dernière sauvegarde automatique\n")));
    EXPECT_GT(backup->text().size(), 60);
    Shot(*dialog, "sos-open-4100");
    QTest::mouseClick(Control<QRadioButton>(*dialog, 1201), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(*dialog, 1), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(state.Result(platform::kOk), 0);
}

TEST_F(SosWindowsTest, WithNothingAvailableNoWayIsChosen)
{
    CSosOpenState state("", "paie.sal6", 0);
    for (int k = 0; k < CSosOpenState::kOptions; ++k)
        state.SetFromFile(k, "");
    state.Initialise();
    const std::unique_ptr<QDialog> dialog = Show(CSosOpenState::kTemplate, state);
    ASSERT_NE(dialog, nullptr);
    for (int k = 0; k < CSosOpenState::kOptions; ++k) {
        EXPECT_FALSE(Control<QRadioButton>(*dialog, 1201 + k)->isEnabled());
        EXPECT_FALSE(Control<QRadioButton>(*dialog, 1201 + k)->isChecked());
    }
    QTest::mouseClick(Control<QPushButton>(*dialog, 1), Qt::LeftButton);
    EXPECT_EQ(state.Result(platform::kOk), -1);
}

TEST_F(SosWindowsTest, InformationShowsTheFileAndWhereTheDataLie)
{
    CSosInfoState state("/home/anne/Salaires/paie.sal6", "/srv/donnees/paie", "paie.DB0, paie.DB1");
    const std::unique_ptr<QDialog> dialog = Show(CSosInfoState::kTemplate, state);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Information sur le fichier");
    EXPECT_EQ(Control<QLabel>(*dialog, 202)->text(),
              QString::fromUtf8("Votre fichier paie.sal6 est enregistré dans le dossier :"));
    EXPECT_EQ(Control<QLabel>(*dialog, 203)->text(), "/home/anne/Salaires/");
    EXPECT_EQ(Control<QLabel>(*dialog, 204)->text(), "/srv/donnees/paie");
    EXPECT_EQ(Control<QLabel>(*dialog, 206)->text(), "paie.DB0, paie.DB1");
    EXPECT_FALSE(Control<QLabel>(*dialog, 1002)->pixmap().isNull());
    EXPECT_FALSE(Control<QPushButton>(*dialog, 2)->isVisible());
    Shot(*dialog, "sos-info-4101");
    QTest::mouseClick(Control<QPushButton>(*dialog, 1), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

}  // namespace

// The library's two windows as the program's UI service builds them after
// the library registered them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Registry.h"
#include "platformui/QtUi.h"
#include "quillfen/CQuillfenApp.h"
#include "quillfen/CSuiteNewYearState.h"
#include "quillfen/CSuiteOpenState.h"
#include "quillfen/QuillfenExports.h"
#include "quillfen/QuillfenWindows.h"
#include "testsupport/TestRoot.h"

namespace {

using quillfen::CQuillfenApp;
using quillfen::CSuiteNewYearState;
using quillfen::CSuiteOpenState;
using quillfen::kWindowBase;

void Grab(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("SALAIRES_GRAB"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

template <class T> T* Control(QWidget& dialog, int id)
{
    return dialog.findChild<T*>(QString::number(id));
}

class QuillfenWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CQuillfenApp::Get().Reset();
        CQuillfenApp::Get().SetClock([] { return 2026; });
        m_folder = norvale::testing::MakeTestFolder("suite") + "/";
        for (int year : {2024, 2025})
            std::ofstream(m_folder + "Rozizuze " + std::to_string(year) + ".sal6-vk") << "x";
    }
    void TearDown() override { CQuillfenApp::Get().Reset(); }
    // The library registers its windows with the service in use.
    void Register()
    {
        platform::UiService* previous = platform::InstalledUi();
        platform::SetUi(&m_ui);
        quillfen::LoadQuillfenWindows();
        platform::SetUi(previous);
    }

    std::string m_folder;
    platformui::QtUi m_ui;
};

TEST_F(QuillfenWindowsTest, TheLibraryRegistersItsWindowsWithAQtService)
{
    Register();
    for (int t : {129, 130, 131, 132})
        EXPECT_TRUE(m_ui.HasDialog(kWindowBase + t)) << t;
    // The program's own numbers stay free.
    EXPECT_FALSE(m_ui.HasDialog(129));
}

TEST_F(QuillfenWindowsTest, OpenDialogInBothLanguages)
{
    Register();
    for (char language : {'F', 'D'}) {
        QuillfenSetProg(language, 5);
        CSuiteOpenState state(m_folder, CSuiteOpenState::kModeSos, m_folder + "Rozizuze 2025.sal6-vk");
        state.Open();
        auto dialog = m_ui.MakeDialog(state.Template(), state, nullptr);
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        auto* list = Control<QListWidget>(*dialog, CSuiteOpenState::kList);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), language == 'F' ? "Exemple" : "Beispiel");
        EXPECT_EQ(list->currentItem()->text(), language == 'F' ? "Rozizuze 2025" : "Lohnbuchhaltung 2025");
        EXPECT_EQ(dialog->windowTitle(), language == 'F' ? "Ouvrir SOS" : QString::fromUtf8("Öffnen SOS"));
        auto* ok = Control<QPushButton>(*dialog, platform::kOk);
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_TRUE(Control<QPushButton>(*dialog, CSuiteOpenState::kNewYearButton)->isVisible());
        Grab(*dialog, language == 'F' ? "quillfen-129" : "quillfen-130");
        // A double click on a document row ends with its year's document.
        list->setCurrentRow(1);
        emit list->itemDoubleClicked(list->item(1));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(state.m_chosen, m_folder + "Rozizuze 2024.sal6-vk");
    }
}

TEST_F(QuillfenWindowsTest, TheFixedDocumentTypeHasNoNewYearButton)
{
    Register();
    QuillfenSetProg('F', 2);
    CSuiteOpenState state(m_folder, CSuiteOpenState::kModeList, "Facturation.cre-vk");
    state.Open();
    auto dialog = m_ui.MakeDialog(state.Template(), state, nullptr);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), "Ouvrir");
    EXPECT_FALSE(Control<QPushButton>(*dialog, CSuiteOpenState::kNewYearButton)->isVisible());
    EXPECT_FALSE(Control<QPushButton>(*dialog, platform::kOk)->isEnabled());
    Control<QListWidget>(*dialog, CSuiteOpenState::kList)->setCurrentRow(1);
    EXPECT_TRUE(Control<QPushButton>(*dialog, platform::kOk)->isEnabled());
    Control<QPushButton>(*dialog, platform::kOk)->click();
    EXPECT_EQ(state.m_chosen, m_folder + "Facturation.cre-vk");
}

TEST_F(QuillfenWindowsTest, NewYearDialogInBothLanguages)
{
    Register();
    for (char language : {'F', 'D'}) {
        QuillfenSetProg(language, 5);
        CSuiteNewYearState state(m_folder, 5, 2025, 2026);
        auto dialog = m_ui.MakeDialog(CSuiteNewYearState::Template(language == 'D'), state, nullptr);
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        auto* years = Control<QComboBox>(*dialog, CSuiteNewYearState::kYears);
        // 2016 to 2027 without the two existing years; the year after 2025.
        EXPECT_EQ(years->count(), 10);
        EXPECT_EQ(years->currentText(), "2026");
        EXPECT_TRUE(Control<QPushButton>(*dialog, platform::kOk)->isEnabled());
        Grab(*dialog, language == 'F' ? "quillfen-131" : "quillfen-132");
        years->setCurrentIndex(0);
        EXPECT_EQ(state.ChosenYear(), 2016);
    }
}

}  // namespace

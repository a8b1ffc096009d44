// Fichier > Sauvegarder sent by e-mail as the clerk goes, in French and in
// German: the backup window's e-mail choice, the mail window listing
// "Veuillez choisir...", the free address and the maker's correspondents with
// their colours, OK only once one of them is chosen, the problem told, down
// to the mail program getting the archive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/ProgramWindows.h"
#include "duzazore/app/ui/tests/ModelFileTest.h"
#include "kestrom/CBackupDlgState.h"
#include "kestrom/CProblemDescState.h"
#include "kestrom/CSendMailState.h"
#include "platform/Cp1252.h"
#include "platform/SilentUi.h"
#include "platformui/QtUi.h"

namespace {

constexpr int kBackup = 32885;
constexpr int kGerman = 32974;
constexpr int kInterception = 5004;

// Every dialog in its real window, played by the clerk's hand for its
// template; every box answered OK; the mail handed over kept with whether
// its attachment was there to read at that moment.
class MailingUi : public platform::SilentUi {
public:
    MailingUi() { InstallProgramWindows(m_windows); }

    int RunDialog(int templateId, platform::DialogState& state) override
    {
        const std::unique_ptr<QDialog> dialog = m_windows.MakeDialog(templateId, state, nullptr);
        if (!dialog)
            return platform::kCancel;
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        if (const auto play = plays.find(templateId); play != plays.end())
            play->second(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << "window " << templateId << " left open";
        dialog->close();
        return dialog->result() == QDialog::Accepted ? platform::kOk : platform::kCancel;
    }
    int ShowMessageBox(const platform::MessageBoxRequest& request) override
    {
        boxes.push_back(request.stringNumber);
        return platform::kOk;
    }
    int ComposeMail(const platform::MailRequest& request) override
    {
        mails.push_back(request);
        attached = std::filesystem::is_regular_file(request.attachment);
        return 0;
    }

    std::map<int, std::function<void(QDialog&)>> plays;
    std::vector<int> boxes;
    std::vector<platform::MailRequest> mails;
    bool attached = false;

private:
    platformui::QtUi m_windows;
};

template <class T> T* Control(QDialog& dialog, int id)
{
    T* control = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

struct Language {
    const char* name;
    std::vector<const char*> lines;  // the mail window's list, UTF-8
    const char* subject;
    std::vector<const char*> body;  // lines of the text, UTF-8
};

const Language kLanguages[] = {
    {"French",
     {"Veuillez choisir...", "(autre adresse à completer...)", "Norvale (bleu)", "Norvale (rouge)",
      "Norvale (vert)", "Norvale (orange)", "Norvale (jaune)", "Norvale (rose)", "Norvale (violet)",
      "Norvale (pourpre)", "Norvale (indigo)", "Norvale (turquoise)"},
     "Envoi d'une sauvegarde Tobrin",
     {"Voici la sauvegarde de mon fichier de salaires :", "Société : Dupont SA",
      "Nom du fichier : SALAIRES 2027"}},
    {"German",
     {"Bitte wählen...", "(andere Adresse eingeben...)", "Norvale (blau)", "Norvale (rot)", "Norvale (grün)",
      "Norvale (orange)", "Norvale (gelb)", "Norvale (rosa)", "Norvale (violett)", "Norvale (purpur)",
      "Norvale (indigo)", "Norvale (türkis)"},
     "Versand einer Tobrin-Sicherung",
     {"Hier ist die Sicherung meiner Datei für Löhne:", "Firma: Dupont SA", "Dateiname: SALAIRES 2027"}},
};

// The colour in the middle of a line's swatch.
QRgb SwatchColour(const QComboBox& list, int index)
{
    const QSize size = list.iconSize();
    return list.itemIcon(index).pixmap(size).toImage().pixel(size.width() / 2, size.height() / 2) & 0xFFFFFF;
}

class BackupByMailTest : public ModelFileTest {
protected:
    MailingUi m_mailing;
};

TEST_F(BackupByMailTest, TheClerkSendsABackupToACorrespondentInEachLanguage)
{
    const std::string path = ModelFile();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        if (&language != &kLanguages[0]) {
            ASSERT_TRUE(app.MainFrame()->Execute(kGerman));
        }
        m_mailing.plays[CBackupDlgState::kTemplate] = [](QDialog& dialog) {
            Control<QRadioButton>(dialog, CBackupDlgState::kMail)->click();
            Control<QPushButton>(dialog, platform::kOk)->click();
        };
        m_mailing.plays[CSendMailState::kTemplate] = [&language](QDialog& dialog) {
            auto* list = Control<QComboBox>(dialog, CSendMailState::kCorrespondents);
            auto* ok = Control<QPushButton>(dialog, platform::kOk);
            ASSERT_TRUE(list && ok);
            std::vector<std::string> lines;
            for (int i = 0; i < list->count(); ++i)
                lines.push_back(list->itemText(i).toStdString());
            EXPECT_EQ(lines, std::vector<std::string>(language.lines.begin(), language.lines.end()));
            EXPECT_EQ(list->currentIndex(), 0);
            EXPECT_FALSE(ok->isEnabled());
            // The maker's correspondents carry their colours; the first two lines none.
            EXPECT_TRUE(list->itemIcon(1).isNull());
            EXPECT_EQ(SwatchColour(*list, 2), 0x0000FFu);
            EXPECT_EQ(SwatchColour(*list, 3), 0xFF0000u);
            EXPECT_EQ(SwatchColour(*list, 11), 0x00C0C0u);
            for (const auto& [index, enabled] : {std::pair{1, true}, {0, false}, {3, true}}) {
                list->setCurrentIndex(index);
                EXPECT_EQ(ok->isEnabled(), enabled) << index;
            }
            Control<QLineEdit>(dialog, CSendMailState::kCompany)->setText("Dupont SA");
            ok->click();
        };
        m_mailing.plays[CProblemDescState::kTemplate] = [](QDialog& dialog) {
            auto* description = Control<QPlainTextEdit>(dialog, CProblemDescState::kDescription);
            ASSERT_NE(description, nullptr);
            description->setPlainText("Le calcul bloque.");
            Control<QPushButton>(dialog, platform::kOk)->click();
        };
        m_mailing.mails.clear();
        m_mailing.boxes.clear();
        platform::SetUi(&m_mailing);
        EXPECT_TRUE(app.MainFrame()->Execute(kBackup));
        platform::SetUi(&m_silent);

        EXPECT_EQ(m_mailing.boxes, std::vector<int>{kInterception});
        ASSERT_EQ(m_mailing.mails.size(), 1u);
        const platform::MailRequest& mail = m_mailing.mails[0];
        EXPECT_EQ(mail.recipientAddress, "rouge@example.invalid");
        EXPECT_EQ(platform::Cp1252ToUtf8(mail.subject), language.subject);
        for (const char* line : language.body)
            EXPECT_NE(platform::Cp1252ToUtf8(mail.text).find(line), std::string::npos) << line;
        EXPECT_NE(mail.text.find("Le calcul bloque."), std::string::npos);
        EXPECT_EQ(std::filesystem::path(mail.attachment).filename(), "Salaires 2027.sk1");
        EXPECT_TRUE(m_mailing.attached);
        // The mail program reads it later: it stays after the command.
        EXPECT_TRUE(std::filesystem::is_regular_file(mail.attachment));
    }
    app.ExitInstance();
}

}  // namespace

// The installer on the build's setup set, offscreen, clicked through every
// page in German as a user would: the program lands in the folder chosen
// with Browse, with its desktop launcher, and German as its language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include "install/CInstallApp.h"
#include "install/ui/CMainFrame.h"
#include "install/ui/InstallerWindows.h"
#include "platform/Registry.h"
#include "platform/ScriptedUi.h"
#include "platform/SpecialFolders.h"
#include "platformui/QtUi.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"

namespace {

using norvale::testing::PathExists;

void Shot(QWidget& window, const std::string& name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/installer-" + QString::fromStdString(name) + ".png");
}

template <class T> T* Control(QWidget& window, int id)
{
    return window.findChild<T*>(QString::number(id));
}

// Acts once on each modal window that comes up: what the user does there.
class Clicker {
public:
    explicit Clicker(std::string browseTo)
        : m_browseTo(std::move(browseTo))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Step(); });
        m_timer.start(20);
    }
    std::vector<std::string> seen;

private:
    void Step()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || window->property("handled").toBool())
            return;
        window->setProperty("handled", true);
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            ADD_FAILURE() << "unexpected message: " << box->text().toStdString();
            box->reject();
            return;
        }
        const std::string page = window->objectName().toStdString();
        seen.push_back(page);
        if (page == "134") {
            Control<QComboBox>(*window, 137)->setCurrentIndex(1);
        } else if (page == "127") {
            Shot(*window, "127-D-installing");
            Control<QPushButton>(*window, 134)->click();
            return;
        } else if (page == "109") {
            Control<QLineEdit>(*window, 101)->setText("Anne Muller");
            Control<QLineEdit>(*window, 102)->setText("Muller SA");
        } else if (page == "104") {
            // The folder chooser runs inside this step, where this timer does
            // not fire again: a timer of its own answers it.
            AnswerChooser();
            Control<QPushButton>(*window, 126)->click();
            Shot(*window, "104-D-installing");
        } else if (page == "128") {
            Control<QCheckBox>(*window, 1009)->setChecked(true);
            Shot(*window, "128-D-installing");
        }
        Control<QPushButton>(*window, 1)->click();
    }

    // The chooser fills its list in the background and may select its
    // start entry late: the folder is typed again until the chooser holds it
    // alone, then accepted at once.
    void AnswerChooser(int tries = 0)
    {
        QTimer::singleShot(20, [this, tries] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            const QString folder = QString::fromStdString(m_browseTo);
            if (chooser != nullptr) {
                // Typed in the name field, as a user does: the chooser leaves
                // that field alone while it has the focus.
                if (auto* name = chooser->findChild<QLineEdit*>("fileNameEdit"))
                    name->setText(folder);
                if (chooser->selectedFiles() == QStringList{folder}) {
                    seen.push_back("browse");
                    CloseLeftovers(chooser);
                    QMetaObject::invokeMethod(chooser, "accept", Qt::DirectConnection);
                    return;
                }
            }
            if (tries < 250) {
                AnswerChooser(tries + 1);
            } else if (chooser != nullptr) {
                ADD_FAILURE() << "the chooser kept " << chooser->selectedFiles().join(";").toStdString();
                chooser->reject();
            }
        });
    }

    // A window the chooser opens over itself (its own warnings) would wait
    // for an answer nobody gives: it fails the test and closes both.
    void CloseLeftovers(QPointer<QFileDialog> chooser)
    {
        QTimer::singleShot(50, [this, chooser] {
            if (!chooser || !chooser->isVisible())
                return;
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && modal != chooser) {
                const auto* box = qobject_cast<QMessageBox*>(modal);
                ADD_FAILURE() << "the folder chooser said: " << (box ? box->text().toStdString() : "?");
                modal->close();
                chooser->reject();
                return;
            }
            CloseLeftovers(chooser);
        });
    }

    std::string m_browseTo;
    QTimer m_timer;
};

TEST(SetupClickThroughTest, GermanInstallationThroughEveryPage)
{
    const std::string root = norvale::testing::TestRoot();
    const std::string parent = root + "/prefix";
    platform::MakeFolders(parent);
    platform::MakeFolders(platform::DesktopFolder());

    CInstallApp app(platform::InstallScope::PerUser);
    platformui::QtUi ui;
    InstallInstallerWindows(ui, app.context.messages);
    platform::UiScope scope(ui);
    std::unique_ptr<CMainFrame> frame;
    app.showBackdrop = [&frame](CBackdropState& state, const std::vector<std::string>&, const std::string&) {
        frame = std::make_unique<CMainFrame>(state);
        frame->resize(800, 600);
        frame->show();
    };
    Clicker clicker(parent);
    EXPECT_EQ(app.Run(std::string(NORVALE_SETUP_DIR) + "/install", {}), 0);
    EXPECT_EQ(clicker.seen,
              (std::vector<std::string>{"134", "127", "109", "104", "browse", "126", "128", "129"}));

    const std::string prefix = parent + "/Salaires";
    EXPECT_TRUE(PathExists(prefix + "/salaires"));
    EXPECT_TRUE(PathExists(platform::DesktopFolder() + "/Tobrin Rozizuze 7.desktop"));
    EXPECT_EQ(platform::Registry::GetString(platform::RegRoot::LocalMachine,
                                            "Software\\Norvale\\Tobrin Rozizuze\\Setup", "Language"),
              "1");
    EXPECT_EQ(platform::Registry::GetString(platform::RegRoot::LocalMachine,
                                            "Software\\Norvale\\Tobrin Rozizuze\\Setup", "UserName"),
              "Anne Muller");
    // The suite's program speaks the installation's language too.
    EXPECT_EQ(platform::Registry::GetString(platform::RegRoot::LocalMachine,
                                            "Software\\Norvale\\Tobrin Vavizor ED\\Setup", "SetupLanguage"),
              "D");
    ASSERT_TRUE(frame);
    Shot(*frame, "backdrop-D-installing");
}

}  // namespace

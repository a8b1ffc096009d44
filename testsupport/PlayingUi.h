#pragma once
// A UI service that plays the user in the real windows of the program or a
// library, shown without a modal run, for tests of a clerk's whole path.
// Header only: its users link platformui and Qt Widgets.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/ScriptedUi.h"
#include "platformui/QtUi.h"

namespace norvale::testing {

// Presses the button of that control id in the dialog.
inline void Click(QWidget& dialog, int id)
{
    auto* button = dialog.findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// Messages, file choices and dialogs without a play are scripted; a dialog
// whose template the next play names is the registered window, played by
// it, and the play must close it.
class PlayingUi : public platform::ScriptedUi {
public:
    using Play = std::function<void(QDialog&)>;
    using Install = void (*)(platformui::QtUi&);

    // Each install registers the windows of a program or library.
    explicit PlayingUi(std::initializer_list<Install> installs)
        : ScriptedUi([](const std::string& what) { ADD_FAILURE() << what; })
    {
        for (Install install : installs)
            install(m_windows);
    }
    void Plays(int templateId, Play play) { m_plays.push_back({templateId, std::move(play)}); }
    bool Played() const { return m_plays.empty(); }
    size_t Remaining() const { return m_plays.size(); }

    int RunDialog(int templateId, platform::DialogState& state) override
    {
        if (m_plays.empty() || m_plays.front().first != templateId)
            return ScriptedUi::RunDialog(templateId, state);
        const Play play = std::move(m_plays.front().second);
        m_plays.pop_front();
        const std::unique_ptr<QDialog> dialog = m_windows.MakeDialog(templateId, state, nullptr);
        if (!dialog) {
            ADD_FAILURE() << "no window " << templateId;
            return platform::kCancel;
        }
        dialog->show();
        play(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << "window " << templateId << " left open";
        const int result = dialog->result();
        return result == QDialog::Accepted   ? platform::kOk
               : result == QDialog::Rejected ? platform::kCancel
                                             : result;
    }

private:
    platformui::QtUi m_windows;
    std::deque<std::pair<int, Play>> m_plays;
};

}  // namespace norvale::testing

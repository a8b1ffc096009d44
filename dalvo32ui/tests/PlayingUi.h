#pragma once
// A UI service that plays the user in the posting library's real windows,
// shown without a modal run, for tests of a clerk's whole path.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "dalvo32ui/DalvoWindows.h"
#include "dalvo32ui/tests/DalvoWindowTest.h"
#include "platform/ScriptedUi.h"
#include "platformui/QtUi.h"

namespace dalvowindows {

inline void Click(QWidget& dialog, int id)
{
    QPushButton* button = Control<QPushButton>(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// Messages, file choices and dialogs without a play are scripted; a dialog
// whose template the next play names is the library's registered window,
// played by it, and the play must close it.
class PlayingUi : public platform::ScriptedUi {
public:
    using Play = std::function<void(QDialog&)>;

    PlayingUi()
        : ScriptedUi([](const std::string& what) { ADD_FAILURE() << what; })
    {
        InstallDalvoWindows(m_windows);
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

}  // namespace dalvowindows

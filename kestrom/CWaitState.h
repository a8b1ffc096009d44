#pragma once
// The progress window of the suite, without its window: what it shows (an
// operation text, a bar with a percentage, a count, a Cancel button, or in
// its timer variant an animated icon) and its rules. The window that shows
// it is opened through the UI service by template number:
//   201 operation text (1131), bar (101), count (102)
//   202 operation text, number of steps done (101)
//   203 title, file name (1131), hidden second line (201), count, bar
//   204 timer variant: operation text, wait text (102), animated icon (128)
//   205 operation text, bar, count
// Cancel (control 2) is hidden unless asked for.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/DialogState.h"
#include "platform/DialogView.h"

class CWaitState : public platform::DialogState {
public:
    static constexpr int kOperationTemplate = 201;
    static constexpr int kCountTemplate = 202;
    static constexpr int kFileTemplate = 203;
    static constexpr int kTimerTemplate = 204;
    static constexpr int kProgressTemplate = 205;
    static constexpr int kFirstIconFrame = 300;
    static constexpr int kLastIconFrame = 311;
    static constexpr int kTickMs = 200;
    static constexpr int kQuietMs = 400;
    static constexpr int kQuietStepMs = 10;

    // Nothing is shown yet.
    explicit CWaitState(int templateId);
    ~CWaitState() override;
    CWaitState(const CWaitState&) = delete;
    CWaitState& operator=(const CWaitState&) = delete;

    // Opens the window when it is not open, with the Cancel button or without.
    void Open(int withCancel);
    void Open2() { Open(0); }
    void Close();

    // n of 0 or less counts as 1; in the timer variant n is in seconds.
    void SetRange(long n);
    // A negative n advances one scaled step.
    void SetProgress(long n);
    long GetProgress() const;
    void SetProgressCount(int a, int b);
    // The operation text; given before the window opens, it is shown on opening.
    void SetOper(const char* text, int secondLine);
    void SetText(int stringNumber);
    void SetWaitText(const char* text);
    int IfUndo() const { return m_undo; }

    // Timer variant: ends the wait as soon as the flag reads 0; a wait that
    // ends within a moment (kQuietMs) shows no window at all.
    void SetWatched(const std::atomic<int>* flag) { m_watched = flag; }
    // Timer variant: every second after 3.2 seconds, the wait ends when the
    // retrier gets its lock.
    void SetLockRetrier(std::function<bool()> retrier) { m_retrier = std::move(retrier); }
    // Shows the timer variant modally until a tick ends it: 1 when the time
    // ran out, 2 when the wait ended (watched flag, lock retrier).
    int DoModal(int withCancel = 0);
    // One tick of the timer variant: 0 to go on, else the answer that ends it.
    int Tick();

    // Cancel pressed (or Escape): remembered, the button disabled; the window stays.
    void OnCancel();

    // What the window shows.
    int TemplateId() const { return m_template; }
    bool IsTimer() const { return m_timer; }
    bool IsOpen() const { return m_open; }
    bool CancelShown() const { return m_withCancel; }
    bool CancelEnabled() const { return !m_undo; }
    // The text of a control (1131, 201, 102, 101 of template 202; 0 the title).
    std::string ControlText(int control) const;
    int Range() const { return m_range; }
    int Position() const { return m_position; }
    int Shift() const { return m_shift; }
    int Remainder() const { return m_remainder; }
    // The bar's percentage (no bar without a range).
    int Percent() const;
    bool HasBar() const;
    // The icon frame shown (timer variant), 0 before the first tick.
    int IconShown() const { return m_iconShown; }

private:
    // Waits on the watched flag without a window: true when it dropped.
    bool EndedWithinAMoment();
    void SetControlText(int control, const std::string& text);
    void Refresh();
    void Pump();

    int m_template;
    int m_withCancel = 0;
    int m_undo = 0;
    const std::atomic<int>* m_watched = nullptr;
    bool m_timer;
    std::string m_pendingOper;
    bool m_hasPendingOper = false;
    std::function<bool()> m_retrier;
    int m_iconFrame = kFirstIconFrame;
    int m_iconShown = 0;
    bool m_open = false;
    int m_range = 0;
    int m_position = 0;
    int m_remainder = 0;
    int m_shift = 0;
    std::map<int, std::string> m_texts;
    std::unique_ptr<platform::DialogView> m_view;
};

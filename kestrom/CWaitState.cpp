/*
 * Runs a wait window: its texts, progress position, busy cursor and a modal loop that ends on a
 * counter, a retry or elapsed time. Long ranges are stored scaled down by m_shift bits, with the
 * low bits lost from the last given position kept in m_remainder, so SetRange belongs before
 * SetProgress. DoModal opens the view, has Tick called until it gives a nonzero result, and closes
 * the view again.
 */
#include "kestrom/CWaitState.h"

#include <cstdint>

#include "kestrom/CKestromApp.h"
#include "platform/UiService.h"

namespace {

constexpr int kMaxRange = 0xFFFFF;
constexpr int kUnknownDuration = 40127;
constexpr int kOperation = 1131;
constexpr int kSecondLine = 201;
constexpr int kCount = 102;
constexpr int kSteps = 101;

}  // namespace

CWaitState::CWaitState(int templateId)
    : m_template(templateId)
    , m_timer(templateId == kTimerTemplate)
{
}

CWaitState::~CWaitState()
{
    Close();
}

void CWaitState::Open(int withCancel)
{
    if (m_open)
        return;
    m_withCancel = withCancel;
    m_open = true;
    if (m_timer) {
        m_iconFrame = kFirstIconFrame;
        m_texts[kCount] = KestromString(kUnknownDuration);
    }
    // A text given to SetOper before the window existed is shown now, in the operation control
    // only.
    if (m_hasPendingOper) {
        m_texts[kOperation] = m_pendingOper;
        m_hasPendingOper = false;
    }
    m_view = platform::Ui().OpenView(m_template, *this);
    SetBusyCursor(1);
}

void CWaitState::Close()
{
    // This guard and the one in Open pair each SetBusyCursor(1) with one SetBusyCursor(0), even
    // when the destructor runs after an explicit Close.
    if (!m_open)
        return;
    m_view.reset();
    m_open = false;
    // The owner goes on without a window: the arrow comes back.
    SetBusyCursor(0);
}

void CWaitState::SetRange(long n)
{
    int64_t range = n <= 0 ? 1 : n;
    if (m_timer)
        range = range * 1000 / kTickMs;
    m_shift = 0;
    // Halving keeps the range within 0xFFFFF: 3,000,000 becomes 750,000 with m_shift 2.
    while (range > kMaxRange) {
        range >>= 1;
        ++m_shift;
    }
    m_range = static_cast<int>(range);
}

void CWaitState::SetProgress(long n)
{
    int64_t scaled;
    if (n < 0) {
        scaled = int64_t(m_position) + 1;  // one step of the bar, whatever the scale
    } else {
        scaled = int64_t(n) >> m_shift;
        // With m_shift 2, position 1,000,001 gives 250,000 and remainder 1, from which GetProgress
        // rebuilds the number. It is stored before the early return below, so it stays current
        // even when the bar does not move.
        m_remainder = static_cast<int>(int64_t(n) - (scaled << m_shift));
    }
    if (m_template != kCountTemplate && scaled > m_range)
        scaled = m_range;
    if (scaled == m_position)
        return;
    m_position = static_cast<int>(scaled);
    if (!m_open)
        return;
    if (m_template == kCountTemplate)
        m_texts[kSteps] = m_position ? std::to_string(m_position) : std::string();
    Refresh();
    Pump();
}

long CWaitState::GetProgress() const
{
    return static_cast<long>((int64_t(m_position) << m_shift) + m_remainder);
}

void CWaitState::SetProgressCount(int a, int b)
{
    std::string text;
    if (a > 0 || b > 0) {
        text = std::to_string(a);
        if (b > 0)
            text += " / " + std::to_string(b);
    }
    SetControlText(kCount, text);
    Pump();
}

void CWaitState::SetOper(const char* text, int secondLine)
{
    const std::string oper = text ? text : "";
    if (!m_open) {
        m_pendingOper = oper;
        m_hasPendingOper = true;
        return;
    }
    m_texts[kOperation] = oper;
    if (secondLine)
        m_texts[kSecondLine] = oper;
    Refresh();
}

void CWaitState::SetText(int stringNumber)
{
    SetOper(KestromString(stringNumber).c_str(), 0);
}

void CWaitState::SetWaitText(const char* text)
{
    SetControlText(kCount, text ? text : "");
}

int CWaitState::DoModal(int withCancel)
{
    // Work that ends within the quiet period never shows a window.
    if (EndedWithinAMoment())
        return platform::kCancel;
    Open(withCancel);
    int result = 0;
    if (m_view) {
        result = m_view->RunModal(kTickMs, [this] { return Tick(); });
    } else {
        while ((result = Tick()) == 0)
            platform::Ui().WaitPump(kTickMs);
    }
    Close();
    return result;
}

bool CWaitState::EndedWithinAMoment()
{
    if (!m_watched)
        return false;
    for (int waited = 0;; waited += kQuietStepMs) {
        if (m_watched->load() == 0)
            return true;
        // Tested after the counter, so the last wait is followed by one more look at it.
        if (waited >= kQuietMs)
            return false;
        platform::Ui().WaitPump(kQuietStepMs);
    }
}

int CWaitState::Tick()
{
    if (m_watched && m_watched->load() == 0)
        return platform::kCancel;
    // The retrier is asked at positions 20, 25, 30 and so on, not at every tick; its success ends
    // the wait with kCancel, just as the counter reaching zero does.
    if (m_position > 15 && m_position % 5 == 0 && m_retrier && m_retrier())
        return platform::kCancel;
    if (m_position >= m_range)
        return platform::kOk;  // the time ran out
    SetProgress(-1);
    if (m_iconFrame > kLastIconFrame)
        m_iconFrame = kFirstIconFrame;
    m_iconShown = m_iconFrame++;
    Refresh();
    return 0;
}

void CWaitState::OnCancel()
{
    m_undo = 1;
    Refresh();
}

std::string CWaitState::ControlText(int control) const
{
    const auto found = m_texts.find(control);
    // A text set at run time wins over the template's string, which is number 20100102 for
    // template 201 and control 102.
    return found != m_texts.end() ? found->second : KestromString(m_template * 100000 + control);
}

int CWaitState::Percent() const
{
    return m_range ? static_cast<int>(int64_t(m_position) * 100 / m_range) : 0;
}

bool CWaitState::HasBar() const
{
    return m_range != 0 && (m_template == 201 || m_template == 203 || m_template == 205);
}

void CWaitState::SetControlText(int control, const std::string& text)
{
    if (!m_open)
        return;  // no window yet to show it
    m_texts[control] = text;
    Refresh();
}

void CWaitState::Refresh()
{
    if (m_view)
        m_view->Refresh();
}

void CWaitState::Pump()
{
    if (m_view)
        m_view->Pump();
}

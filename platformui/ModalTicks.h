#pragma once
// Shows a window modally while a tick runs every tickMs milliseconds, until
// the tick answers non-zero: the answer ends the window and is returned
// (DialogView::RunModal of the progress and notice windows).
#include <functional>

class QWidget;

namespace platformui {

int RunModalTicks(QWidget& window, int tickMs, const std::function<int()>& tick);

}  // namespace platformui

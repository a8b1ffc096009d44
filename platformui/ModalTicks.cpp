#include "platformui/ModalTicks.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace platformui {

int RunModalTicks(QWidget& window, int tickMs, const std::function<int()>& tick)
{
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    QEventLoop loop;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (const int result = tick())
            loop.exit(result);
    });
    timer.start(tickMs);
    const int result = loop.exec();
    window.hide();
    return result;
}

}  // namespace platformui

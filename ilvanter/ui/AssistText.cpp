#include "ilvanter/ui/AssistText.h"

#include <QFontMetrics>
#include <QWidget>

#include "ilvanter/CAssistTexts.h"
#include "platformui/QtText.h"

namespace ilvanter {

QString AssistText(int number)
{
    return platformui::ToQt(AssistTexts().LoadLangString(number));
}

void PrepareAssistDialog(QWidget& dialog)
{
    dialog.setWindowTitle(AssistText(102));
    QPalette white = dialog.palette();
    white.setColor(QPalette::Window, Qt::white);
    dialog.setPalette(white);
    dialog.setAutoFillBackground(true);
}

QSize DialogUnits(const QWidget& widget, int x, int y)
{
    const QFontMetrics metrics(widget.font());
    return QSize(x * metrics.averageCharWidth() / 4, y * metrics.height() / 8);
}

}  // namespace ilvanter

#include "platformui/QtText.h"

#include <QRegularExpression>

#include "platform/Cp1252.h"

namespace platformui {

QString ToQt(const std::string& cp1252)
{
    return QString::fromStdString(platform::Cp1252ToUtf8(cp1252));
}

std::string FromQt(const QString& text)
{
    return platform::Utf8ToCp1252(text.toStdString());
}

QString KeepSignsWithWords(const QString& text)
{
    static const QRegularExpression blankBeforeSign(" +([?!:;])");
    return QString(text).replace(blankBeforeSign, QString(QChar(0x00A0)) + "\\1");
}

}  // namespace platformui

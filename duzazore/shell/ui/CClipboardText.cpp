#include "duzazore/shell/ui/CClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platformui/QtText.h"

void CClipboardText::AddLine(const std::string& text)
{
    m_text.append(text, 0, text.find_first_of(std::string("\0\n", 2)));
    m_text += "\r\n";
}

void CClipboardText::CopyToClipboard() const
{
    QGuiApplication::clipboard()->setText(platformui::ToQt(m_text));
}

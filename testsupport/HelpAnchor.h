#pragma once
// Where the reader of a help page sees one of its lines. Header only: its
// users link Qt Widgets.
#include <QRect>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

namespace norvale::testing {

// The place of the anchor in the browser's view, an empty rectangle when the
// page has none.
inline QRect AnchorPlace(QTextBrowser& browser, const QString& name)
{
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            if (part.fragment().charFormat().anchorNames().contains(name)) {
                QTextCursor cursor(browser.document());
                cursor.setPosition(part.fragment().position());
                return browser.cursorRect(cursor);
            }
        }
    }
    return {};
}

// The anchor is on the page and in the part of it the browser shows.
inline bool AnchorShown(QTextBrowser& browser, const QString& name)
{
    const QRect place = AnchorPlace(browser, name);
    return !place.isNull() && browser.viewport()->rect().contains(place.center());
}

}  // namespace norvale::testing

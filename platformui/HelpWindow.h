#pragma once
// The help window: the pages of a help book in a browser, with the book's
// contents (contents.txt beside the pages: "page<TAB>title" a line), a
// search over the pages' words, and back/forward.
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QWidget>

namespace platformui {

class HelpWindow : public QWidget {
public:
    HelpWindow();
    // Shows the page (with its #anchor, if any); false when it is no file.
    bool Open(const QString& page);
    // The one window of the program, made on first use.
    static HelpWindow& Shared();

    QTextBrowser* Browser() const { return m_browser; }
    QListWidget* Contents() const { return m_contents; }

private:
    void LoadBook(const QString& folder);
    void ShowLanguage(bool german);
    void Search(const QString& words);

    QString m_folder;
    QListWidget* m_contents;
    QTextBrowser* m_browser;
    QLineEdit* m_search;
};

}  // namespace platformui

// The help book as a reader meets it: every page has a paragraph of its own,
// no page repeats another, no two pages share a title.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <map>
#include <set>

namespace {

// Shorter than this, a text is no real paragraph: two or three sentences.
constexpr int kParagraph = 200;

// Pages still to write; the book's other pages pass every check.
const std::set<QString> kStillToWrite = {};

QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What the page says of its own: without its title, the bare labels of its
// window and the way round the book (what opens it, the chapter's next step).
QString OwnText(QString html)
{
    static const QRegularExpression marked(R"re(<h1>.*</h1>|<div class="(fields|nav)">.*</div>)re",
                                           QRegularExpression::DotMatchesEverythingOption |
                                               QRegularExpression::InvertedGreedinessOption);
    html.remove(marked);
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

TEST(HelpBookTest, EveryPageSaysSomethingOfItsOwnUnderItsOwnTitle)
{
    for (const char* language : {"fr", "de"}) {
        SCOPED_TRACE(language);
        const QDir book(QCoreApplication::applicationDirPath() + "/resources/salaires/help/" + language +
                        "/help");
        const QStringList pages = book.entryList({"*.htm"}, QDir::Files);
        ASSERT_GT(pages.size(), 100);
        std::map<QString, QString> pageOfText;
        std::map<QString, QString> pageOfTitle;
        static const QRegularExpression title("<title>(.*)</title>");
        for (const QString& name : pages) {
            if (kStillToWrite.count(name.chopped(4)))
                continue;
            SCOPED_TRACE(name.toStdString());
            const QString html = Read(book.filePath(name));
            const auto [named, newTitle] = pageOfTitle.emplace(title.match(html).captured(1), name);
            EXPECT_TRUE(newTitle) << "the same title as " << named->second.toStdString();
            // A chapter's page lists its pages: only its title is its own.
            if (name.startsWith("book_"))
                continue;
            const QString own = OwnText(html);
            EXPECT_GE(own.size(), kParagraph) << own.toStdString();
            const auto [text, newText] = pageOfText.emplace(own, name);
            EXPECT_TRUE(newText) << "the same text as " << text->second.toStdString();
        }
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "duzazore/shell/HelpTopics.h"
#include "kestrom/HelpDriver.h"
#include "platform/SpecialFolders.h"

namespace {

// Every topic the program and the library can ask for: commands, windows and
// dialogs, by their help numbers.
std::set<std::string> RequestedTopics()
{
    std::set<std::string> topics;
    for (uint32_t number = 0x10000; number < 0x10000 + 0x10000; ++number) {
        for (int command : {1, 3}) {
            if (auto topic = HelpTopicName(number, command); topic && !topic->empty())
                topics.insert(*topic);
        }
    }
    for (uint32_t number = 0x20000; number < 0x20000 + 0x10000; ++number) {
        if (auto topic = HelpTopicName(number, 1); topic && !topic->empty())
            topics.insert(*topic);
        if (std::string topic = HelpTopic(number); !topic.empty())
            topics.insert(topic);
    }
    topics.insert(*HelpTopicName(126751, 1));
    return topics;
}

TEST(HelpBookTest, EveryTopicHasItsSectionInBothLanguages)
{
    const std::set<std::string> topics = RequestedTopics();
    ASSERT_GT(topics.size(), 150u);
    for (int language : {0, 1}) {
        const std::string helpFile = HelpBookFolder(platform::ProgramFolder(), language) + "/ziziduza6.hlp";
        ASSERT_TRUE(std::filesystem::is_regular_file(helpFile)) << helpFile;
        for (const std::string& topic : topics) {
            // A topic with a line on a shared page (page#line) has that line.
            const std::string page = HelpTopicPage(helpFile, topic);
            std::ifstream file(page.substr(0, page.find('#')));
            const std::string text((std::istreambuf_iterator<char>(file)), {});
            const std::string id = topic.substr(topic.find('#') + 1);
            EXPECT_NE(text.find("id=\"" + id + "\""), std::string::npos) << language << " " << topic;
            EXPECT_NE(text.find(language == 1 ? "lang=\"de\"" : "lang=\"fr\""), std::string::npos) << topic;
        }
    }
}

// A page's source: its fields, and its text without the tools' lines, the
// headings and the tables.
struct PageSource {
    std::map<std::string, std::string> fields;
    std::vector<std::string> paragraphs;
};

PageSource ReadSource(const std::filesystem::path& path)
{
    std::ifstream file(path);
    PageSource source;
    std::string line, paragraph;
    int fences = 0;
    const auto close = [&] {
        if (!paragraph.empty())
            source.paragraphs.push_back(paragraph);
        paragraph.clear();
    };
    while (std::getline(file, line)) {
        if (fences < 2) {
            fences += line == "---";
            if (line != "---")
                source.fields[line.substr(0, line.find(':'))] = line.substr(line.find(':') + 2);
        } else if (line.empty()) {
            close();
        } else if (line.rfind("- {#", 0) != 0 && line.rfind("##", 0) != 0 && line.rfind('|', 0) != 0) {
            paragraph += (paragraph.empty() ? "" : " ") + line;
        }
    }
    close();
    return source;
}

std::vector<std::string> Sentences(const std::string& text)
{
    static const std::regex end(R"([.!?]\s+)");
    std::vector<std::string> sentences;
    std::sregex_token_iterator part(text.begin(), text.end(), end, -1);
    for (; part != std::sregex_token_iterator(); ++part)
        sentences.push_back(*part);
    return sentences;
}

// Page -> the commands whose help opens it.
std::map<std::string, std::set<uint32_t>> CommandsByPage()
{
    std::map<std::string, std::set<uint32_t>> pages;
    for (uint32_t command = 1; command < 0x10000; ++command) {
        if (const auto topic = HelpTopicName(0x10000 + command, 1))
            pages[topic->substr(0, topic->find('#'))].insert(command);
    }
    return pages;
}

// Every page tells once what to do next from its own window: in its "next"
// field, never again in its text, and not by opening the window the reader
// is in. Its text describes the window in sentences, a list's items too, not
// as a list of the window's labels.
TEST(HelpBookTest, EveryPageSaysOnceWhatToDoNextFromItsOwnWindowInItsOwnSentences)
{
    // The next step in its field, and a sentence of the text that gives one.
    const std::regex nextField[] = {std::regex(R"(^Ensuite\b)"), std::regex(R"(\b[Dd]anach\b)")};
    const std::regex nextStep[] = {std::regex(R"(^Ensuite\b)"),
                                   std::regex(R"(^(Danach\b|\S+( und \S+)? Sie danach\b))")};
    const std::regex named(R"(\{m:(\d+)\})");
    const char* heading[] = {"<h2>Ensuite</h2>", "<h2>Danach</h2>"};
    const std::map<std::string, std::set<uint32_t>> commands = CommandsByPage();
    for (int language : {0, 1}) {
        const std::string name = language == 1 ? "de" : "fr";
        const std::filesystem::path sources =
            platform::ProgramFolder() + "/resources/salaires/help-pages/" + name;
        const std::string book = HelpBookFolder(platform::ProgramFolder(), language) + "/help/";
        int pages = 0;
        for (const auto& entry : std::filesystem::directory_iterator(sources)) {
            const std::string page = entry.path().stem().string();
            if (page.rfind("book_", 0) == 0)
                continue;
            SCOPED_TRACE(name + "/" + page);
            ++pages;
            const PageSource source = ReadSource(entry.path());
            const std::string& next = source.fields.count("next") ? source.fields.at("next") : "";
            EXPECT_TRUE(std::regex_search(next, nextField[language])) << next;
            const std::set<uint32_t> own = commands.count(page) ? commands.at(page) : std::set<uint32_t>();
            for (std::sregex_iterator m(next.begin(), next.end(), named); m != std::sregex_iterator(); ++m)
                EXPECT_EQ(own.count(uint32_t(std::stoul((*m)[1]))), 0u) << "its own window: " << next;
            size_t prose = 0;
            for (const std::string& paragraph : source.paragraphs) {
                prose += paragraph.size();
                EXPECT_TRUE(std::string(".!?)").find(paragraph.back()) != std::string::npos) << paragraph;
                for (const std::string& sentence : Sentences(paragraph))
                    EXPECT_FALSE(std::regex_search(sentence, nextStep[language]))
                        << "a second next step: " << sentence;
            }
            EXPECT_GE(prose, 200u);
            // The page as written: one next step, no list of labels.
            std::ifstream file(book + page + ".htm");
            const std::string html((std::istreambuf_iterator<char>(file)), {});
            const size_t first = html.find(heading[language]);
            EXPECT_NE(first, std::string::npos);
            EXPECT_EQ(html.find(heading[language], first + 1), std::string::npos);
            // A list's items are sentences, not a window's labels.
            static const std::regex item("<li>(.*?)</li>");
            for (std::sregex_iterator m(html.begin(), html.end(), item); m != std::sregex_iterator(); ++m) {
                const std::string text = (*m)[1];
                EXPECT_GE(text.size(), 80u) << "a list of labels: " << text;
                EXPECT_NE(std::string(".!?)").find(text.back()), std::string::npos) << text;
            }
        }
        EXPECT_GT(pages, 130);
    }
}

// The tax at source page lists the two bases as a list, and names the fixed
// rate's entry as the tariff list of its language shows it.
TEST(HelpBookTest, TheTaxAtSourcePageListsTheTwoBasesAndNamesTheFixedRateEntry)
{
    const char* fixedRate[] = {"&lt;taux fixe&gt;", "&lt;fester Satz&gt;"};
    const char* bases[][2] = {{"Taux sur base mensuelle", "Taux sur base annuelle"},
                              {"Satz auf Monatsbasis", "Satz auf Jahresbasis"}};
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        std::ifstream file(HelpBookFolder(platform::ProgramFolder(), language) + "/help/hid_setimpot.htm");
        const std::string html((std::istreambuf_iterator<char>(file)), {});
        EXPECT_NE(html.find(fixedRate[language]), std::string::npos);
        EXPECT_EQ(html.find(fixedRate[1 - language]), std::string::npos);
        const size_t list = html.find("<ul>");
        ASSERT_NE(list, std::string::npos);
        for (const char* base : bases[language])
            EXPECT_LT(html.find(base, list), html.find("</ul>", list)) << base;
    }
}

}  // namespace

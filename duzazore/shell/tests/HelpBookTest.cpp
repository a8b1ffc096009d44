#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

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

}  // namespace

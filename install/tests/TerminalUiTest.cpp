#include <cstdio>

#include <gtest/gtest.h>

#include "install/TerminalUi.h"

namespace {

// The answer to a Yes/No box (default No) when the lines are typed.
int Answer(char language, const std::string& typed)
{
    std::string input = typed;
    FILE* in = fmemopen(input.data(), input.size(), "r");
    char* shown = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&shown, &size);
    platform::MessageBoxRequest request;
    request.text = "Supprimer ?";
    request.buttons = platform::Buttons::YesNo;
    request.defaultButton = 1;
    const int answer = TerminalUi(language, in, out).ShowMessageBox(request);
    std::fclose(in);
    std::fclose(out);
    std::free(shown);
    return answer;
}

TEST(TerminalUiTest, ReadsTheAnswerTyped)
{
    const struct {
        char language;
        const char* typed;
        int answer;
    } cases[] = {
        {'F', "o\n", platform::kYes}, {'F', "OUI\n", platform::kYes}, {'F', "non\n", platform::kNo},
        {'F', "\n", platform::kNo},   {'F', "", platform::kNo},       {'F', "peut-être\no\n", platform::kYes},
        {'D', "j\n", platform::kYes}, {'D', "o\n", platform::kNo},    {'F', "  oui  \n", platform::kYes},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Answer(c.language, c.typed), c.answer) << c.typed;
}

}  // namespace

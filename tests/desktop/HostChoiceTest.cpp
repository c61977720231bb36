/*
 * Checks how the choice between window and terminal follows from the command line and from whether
 * there is a display. Each row of a table becomes one test, which passes the row's inputs to
 * choosePlayHost and compares the result with the row's expectations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/HostChoice.h"

namespace {

using Args = std::vector<std::string>;

struct ChoiceCase {
    const char* name;
    Args arguments;
    bool display;
    PlayHost host;
    bool forced;
    Args passedOn;
    const char* error;  // "" for none; otherwise a part of the message
};

// The rows also fix which options are used up: --window and --terminal are dropped from the
// arguments passed on, while --automation and the others stay in their order.
const ChoiceCase kCases[] = {
    {"ADisplayOpensTheWindow", {}, true, PlayHost::Window, false, {}, ""},
    {"NoDisplayPlaysInTheTerminal", {}, false, PlayHost::Terminal, false, {}, ""},
    {"TerminalWinsOverADisplay", {"--terminal"}, true, PlayHost::Terminal, false, {}, ""},
    {"WindowIsForcedWithoutADisplay", {"--window"}, false, PlayHost::Window, true, {}, ""},
    {"AutomationImpliesTheWindow",
     {"--automation", "--store", "p.json"},
     false,
     PlayHost::Window,
     true,
     {"--automation", "--store", "p.json"},
     ""},
    {"OtherOptionsPassOnUntouched",
     {"--store", "p.json", "--window", "--size", "1280x720"},
     true,
     PlayHost::Window,
     true,
     {"--store", "p.json", "--size", "1280x720"},
     ""},
    {"BothHostsAtOnceIsAnError",
     {"--window", "--terminal"},
     true,
     PlayHost::Terminal,
     true,
     {},
     "choose one"},
    {"AWindowOptionInTheTerminalIsAnError",
     {"--terminal", "--automation"},
     true,
     PlayHost::Terminal,
     true,
     {"--automation"},
     "--automation is an option of the window"},
};

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, FollowsTheOptionsAndTheDisplay) {
    const ChoiceCase& c = GetParam();
    const HostChoice choice = choosePlayHost(c.arguments, c.display);
    EXPECT_EQ(choice.arguments, c.passedOn);
    // Tests the first character, which is the terminating zero for "". On an error row the host
    // and forced values go unchecked, but the passed-on arguments above still count.
    if (*c.error) {
        EXPECT_NE(choice.error.find(c.error), std::string::npos) << choice.error;
        return;
    }
    EXPECT_EQ(choice.error, "");
    EXPECT_EQ(choice.host, c.host);
    EXPECT_EQ(choice.forced, c.forced);
}

INSTANTIATE_TEST_SUITE_P(PlayHost, Choice, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ChoiceCase>& p) {
                             // GoogleTest needs these names unique and free of spaces and
                             // punctuation.
                             return std::string(p.param.name);
                         });

}  // namespace

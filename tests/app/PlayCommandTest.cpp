#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "support/RunProcess.h"

namespace {

// The test's environment without DISPLAY and WAYLAND_DISPLAY while it lives, as on a
// machine without a desktop; what was there is put back.
class WithoutDisplay {
public:
    WithoutDisplay() {
        for (auto& [name, value] : saved_) {
            if (const char* v = std::getenv(name)) value = v;
            ::unsetenv(name);
        }
    }
    ~WithoutDisplay() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name, value->c_str(), 1);
        }
    }
    WithoutDisplay(const WithoutDisplay&) = delete;
    WithoutDisplay& operator=(const WithoutDisplay&) = delete;

private:
    std::pair<const char*, std::optional<std::string>> saved_[2] = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
};

// Runs `skystack play` with these options, no display and no terminal.
testing_support::ProcessResult playWithoutDisplay(const std::string& options) {
    const WithoutDisplay noDisplay;
    const testing_support::TempFolder folder;
    return testing_support::runSkystack("play --store '" + (folder / "p.json").string() + "' " +
                                        options + " </dev/null");
}

TEST(PlayCommand, AsksForATerminalWhenThereIsNone) {
    const auto result = playWithoutDisplay("");
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, ::testing::HasSubstr("needs a terminal"));
}

struct RefusalCase {
    const char* name;
    const char* options;
    const char* message;
};

const RefusalCase kRefusals[] = {
    {"AWindowWithoutADisplay", "--window", "no display"},
    {"AutomationWithoutADisplay", "--automation", "no display"},
    {"BothHosts", "--window --terminal", "choose one"},
    {"AWindowOptionInTheTerminal", "--terminal --size 800x600", "an option of the window"},
    {"ASizeThatIsNoSize", "--window --size big", "is not WIDTHxHEIGHT"},
    {"ATinyWindow", "--window --size 10x10", "from 180 to 8192"},
    {"AnUnknownWindowOption", "--window --fullscreen", "unknown option --fullscreen"},
};

class PlayRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PlayRefuses, WithAClearMessageAndStatusTwo) {
    const auto result = playWithoutDisplay(GetParam().options);
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, ::testing::HasSubstr(GetParam().message));
    EXPECT_THAT(result.err, ::testing::Not(::testing::HasSubstr("terminal instead")));
}

INSTANTIATE_TEST_SUITE_P(PlayCommand, PlayRefuses, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace

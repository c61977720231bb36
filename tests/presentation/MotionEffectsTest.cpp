#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/Notifier.h"
#include "support/BoardHarness.h"

namespace {

using Dir = MoveBuildingsCommand::MoveDirection;
using testing_support::BoardHarness;

// Levels double with every equal stack; one copy per level would soon fill the memory.
TEST(DoubleStackCopies, AreBoundedWhileTheTowerKeepsTheWholeLevel) {
    BoardHarness h({"r999+b1 r999"});
    std::vector<std::string> notices;
    struct Listener : platform::Trackable {
        std::vector<std::string>* notices;
        void heard(platform::Vec3, const std::string& message) { notices->push_back(message); }
    } listener;
    listener.notices = &notices;
    Notifier::Notified.add(&listener, &Listener::heard);

    h.move(Dir::RIGHT);
    h.settle();
    const Building* bottom = h.buildingAt({0, 1});
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->level, 999 * 4);
    std::string tower = "r3996+r999+b1";
    for (std::int32_t i = 0; i < Building::kMaxDoubleStackCopies; ++i)
        tower += "+r999";
    EXPECT_EQ(h.board(), (std::vector<std::string>{". " + tower}));
    EXPECT_EQ(notices, std::vector<std::string>{"2x"}) << "the last copy shows it";
}

}  // namespace

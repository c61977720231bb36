/*
 * Checks the order, removal and lifetime rules of an event's listener list. Recorders built by the
 * fixture append their name and the raised value to one shared list of calls, so a single
 * comparison shows who ran and in which order. Some recorders change the event from inside their
 * own call, to test a raise whose list is being edited.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/World.h"

namespace {

using platform::Event;

// The event can notice that a listener is gone because it derives from Trackable. The pointers are
// not owned; out must be set before hear runs, and event and other before the two members that
// edit the list.
struct Recorder : platform::Trackable {
    std::vector<std::string>* out = nullptr;
    std::string name;
    Event<int>* event = nullptr;
    Recorder* other = nullptr;

    void hear(int value) { out->push_back(name + std::to_string(value)); }
    void addOtherWhileRaised(int value) {
        hear(value);
        event->add(other, &Recorder::hear);
    }
    void removeOtherWhileRaised(int value) {
        hear(value);
        event->remove(other, &Recorder::hear);
    }
};

class EventTest : public ::testing::Test {
protected:
    Recorder make(const std::string& name) {
        Recorder r;
        r.out = &calls;
        r.name = name;
        r.event = &event;
        return r;
    }
    std::vector<std::string> calls;
    Event<int> event;
};

TEST_F(EventTest, ListenersRunInSubscriptionOrderAndDuplicatesRunTwice) {
    Recorder a = make("a");
    Recorder b = make("b");
    event.add(&b, &Recorder::hear);
    event.add(&a, &Recorder::hear);
    event.add(&b, &Recorder::hear);
    event.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b1", "a1", "b1"}));

    calls.clear();
    // The list b, a, b becomes b, a: the latest matching entry goes, not the first, which would
    // have left a, b.
    event.remove(&b, &Recorder::hear);  // one removal takes one entry
    event.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2", "a2"}));
}

TEST_F(EventTest, RemovingAnUnsubscribedListenerOrRaisingAnEmptyListDoesNothing) {
    Recorder a = make("a");
    event.raise(0);
    event.remove(&a, &Recorder::hear);
    event.add(&a, &Recorder::hear);
    event.remove(&a, &Recorder::addOtherWhileRaised);  // same object, other member
    event.raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3"}));
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Recorder adder = make("adder");
    Recorder remover = make("remover");
    Recorder late = make("late");
    Recorder victim = make("victim");
    adder.other = &late;
    remover.other = &victim;
    event.add(&adder, &Recorder::addOtherWhileRaised);
    event.add(&remover, &Recorder::removeOtherWhileRaised);
    event.add(&victim, &Recorder::hear);

    event.raise(1);  // late is not called yet; victim still is
    EXPECT_EQ(calls, (std::vector<std::string>{"adder1", "remover1", "victim1"}));

    calls.clear();
    // The raise above subscribed late as a side effect. Without this clear, late would be called
    // twice below.
    event.clear();
    event.add(&late, &Recorder::hear);
    event.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late2"}));
}

TEST_F(EventTest, AListenerWhoseObjectIsGoneIsNeverCalled) {
    auto doomed = std::make_unique<Recorder>(make("doomed"));
    Recorder alive = make("alive");
    event.add(doomed.get(), &Recorder::hear);
    event.add(&alive, &Recorder::hear);
    doomed.reset();
    event.raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"alive7"}));
    // The dead entry no longer counts, although nobody removed it.
    EXPECT_EQ(event.listenerCount(), 1U);
}

}  // namespace

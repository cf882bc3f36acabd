/*
 * Checks how Event and Signal call their subscribers, in what order, and what removal does. Most
 * results are read from one global list, g_heard. The fixture for Event installs a dispatcher that
 * writes down each persistent binding instead of carrying it out, so bindings and runtime
 * listeners land in the same list and their order can be compared. The Signal tests need no engine
 * and no dispatcher, and must clear g_heard themselves if they use it.
 */
#include "engine/core/Event.h"

#include "engine/core/GameObject.h"
#include "engine/core/OperationDispatcher.h"
#include "engine/core/Signal.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_heard;

class Listener : public Component {
public:
    std::string name;
    void Hear() { g_heard.push_back(name); }
    void HearAmount(int amount) { g_heard.push_back(name + ":" + std::to_string(amount)); }
    // Has the same signature as HearAmount, so both fit a Signal<int> and can only be told apart
    // by the method pointer.
    void Other(int amount) { g_heard.push_back(name + " other:" + std::to_string(amount)); }
};

bool RecordingDispatcher(Object& target, std::string_view operation, const EventArgument& argument) {
    std::string line = target.Name() + "." + std::string(operation);
    // get_if gives null when the binding carries no int, and the line then has no brackets. A
    // binding of "Open" with 3 on Door is written as "Door.Open(3)", one without an argument as
    // "Door.Open".
    if (const int* value = std::get_if<int>(&argument)) {
        line += "(" + std::to_string(*value) + ")";
    }
    g_heard.push_back(line);
    return true;
}

class EventTest : public EngineTest {
protected:
    OperationDispatcher::Function previous_ = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        g_heard.clear();
        // Install returns the function it replaces. It is kept so that TearDown can put it back,
        // since this recorder would otherwise stay in place for later tests in the same process.
        previous_ = OperationDispatcher::Install(&RecordingDispatcher);
    }
    void TearDown() override {
        OperationDispatcher::Install(previous_);
        EngineTest::TearDown();
    }
};

TEST_F(EventTest, PersistentBindingsRunBeforeRuntimeListenersAndSurviveRemoveAllListeners) {
    GameObject& target = GameObject::Create("Door");
    Event event;
    event.persistent.push_back(EventBinding{Ref<Object>(target), "Open", EventArgument{3}});
    event.AddListener([] { g_heard.push_back("listener"); });
    event.Invoke();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Door.Open(3)", "listener"}));

    g_heard.clear();
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Door.Open(3)"}));
}

TEST_F(EventTest, ABindingWhoseTargetIsDestroyedIsSkipped) {
    GameObject& target = GameObject::Create("Door");
    Event event;
    event.persistent.push_back(EventBinding{Ref<Object>(target), "Open", {}});
    // No frame is needed between Destroy and Invoke: a Ref reads as none at once, although the
    // object itself is torn down later.
    Object::Destroy(target);
    event.Invoke();
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(EventTest, AnEmptyEventDoesNothing) {
    Event event;
    event.Invoke();
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(EventTest, MemberListenersAreRemovedBySubscriberAndMethod) {
    GameObject& object = GameObject::Create("A");
    Listener& a = object.AddComponent<Listener>();
    a.name = "a";
    // A second component of the same class on the same object shares the method pointer with the
    // first, so removal has to compare the subscriber too.
    Listener& b = object.AddComponent<Listener>();
    b.name = "b";
    Event event;
    event.AddListener(a, &Listener::Hear);
    event.AddListener(b, &Listener::Hear);
    event.RemoveListener(a, &Listener::Hear);
    event.Invoke();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"b"}));
}

TEST(SignalTest, SubscribersRunInOrderAndRemovalMatchesSubscriberAndMethod) {
    g_heard.clear();
    Listener first, second;
    first.name = "first";
    second.name = "second";
    Signal<int> signal;
    signal.Add(first, &Listener::HearAmount);
    signal.Add(second, &Listener::HearAmount);
    signal.Add(first, &Listener::Other);
    signal.Remove(first, &Listener::Other);  // same object, other method: only that one goes
    signal.Remove(second, &Listener::Other); // not subscribed with this method: nothing changes
    signal(7);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"first:7", "second:7"}));
    EXPECT_EQ(signal.size(), 2u);
}

TEST(SignalTest, ChangesDuringACallTakeEffectAfterIt) {
    Signal<> signal;
    int calls = 0;
    // Declared before the first lambda, which captures it by reference. It gets its real value
    // below, before the signal is first called.
    Signal<>::SubscriptionId second = 0;
    signal.Add([&] {
        ++calls;
        signal.Remove(second);
        signal.Add([&] { calls += 100; });
    });
    second = signal.Add([&] { calls += 10; });
    signal();
    // The total shows which rule broke: 11 would mean that the removed subscriber still ran, 101
    // that the added one ran too early.
    EXPECT_EQ(calls, 1) << "the removed subscriber is skipped, the added one waits";
    signal();
    // The first call left 1. The second adds 1 from the first subscriber and 100 from the one
    // added during the first call. It also adds another subscriber, which has to wait again, and
    // removes an id that is already gone, which changes nothing.
    EXPECT_EQ(calls, 1 + 1 + 100);
}

} // namespace

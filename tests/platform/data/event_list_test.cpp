/*
 * Checks event lists, which run calls authored in a scene and then listeners added in code. The
 * fixture loads a panel whose Probe holds such a list, and the Spinner it targets records the
 * calls it receives as text, so order and arguments can be compared. Other tests build a list by
 * hand to see how it copes with failing calls and with changes made while it runs.
 */
#include "platform/data/event_list.h"

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "platform/scene/scene.h"

namespace sc::test {
namespace {

// One call for each kind of argument. A plain 4 with argType float is read as Float, a plain 5 as
// Int, and SetSpeed must accept both. Targets are given by ref or by path. Boost is addressed
// through "Behaviour" and still reaches the Spinner, and the last call goes to the object itself
// under the name "SceneObject".
constexpr const char* kPanel = R"json({"objects": [
  {"name": "Cam", "id": "cam"},
  {"name": "Spin", "id": "sp", "components": [{"type": "Spinner"}]},
  {"name": "Button", "components": [{"type": "Probe", "onFire": [
    {"target": {"ref": "sp"}, "component": "Spinner", "op": "Reverse"},
    {"target": {"ref": "sp"}, "component": "Spinner", "op": "Count", "arg": 3},
    {"target": {"ref": "sp"}, "component": "Spinner", "op": "SetSpeed", "arg": 2.5},
    {"target": {"ref": "sp"}, "component": "Spinner", "op": "SetSpeed", "arg": 4, "argType": "float"},
    {"target": {"ref": "sp"}, "component": "Spinner", "op": "SetSpeed", "arg": 5},
    {"target": {"ref": "sp"}, "component": "Spinner", "op": "SetLabel", "arg": "hi"},
    {"target": {"ref": "sp"}, "component": "Spinner", "op": "SetOn", "arg": true},
    {"target": {"ref": "sp"}, "component": "Spinner", "op": "Point", "arg": {"ref": "cam"}},
    {"target": {"path": "Spin"}, "component": "Spinner", "op": "Raw", "arg": {"path": "Button"}},
    {"target": {"ref": "sp"}, "component": "Behaviour", "op": "Boost", "arg": 1.5},
    {"target": {"ref": "cam"}, "component": "SceneObject", "op": "setActive", "arg": false}
  ]}]}]})json";

// events and spinner point into the loaded scene, so they are valid only as long as "Panel" stays
// loaded.
class EventListTest : public DataTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(load("Panel", kPanel)) << log.lines().back().text;
        events = &get<Probe>("Button")->onFire;
        spinner = get<Spinner>("Spin");
    }
    EventList* events = nullptr;
    Spinner* spinner = nullptr;
};

TEST_F(EventListTest, SceneBoundCallsRunInOrderWithEachArgumentKind) {
    using K = EventArg::Kind;
    std::vector<K> kinds;
    for (const EventCall& c : events->calls())
        kinds.push_back(c.arg.kind());
    EXPECT_EQ(kinds, (std::vector<K>{K::None, K::Int, K::Float, K::Float, K::Int, K::String,
                                     K::Bool, K::Object, K::Object, K::Float, K::Bool}));

    events->invoke();
    EXPECT_EQ(spinner->calls, (std::vector<std::string>{"Reverse", "Count 3", "SetSpeed 2.500000",
                                                        "SetSpeed 4.000000", "SetSpeed 5.000000",
                                                        "SetLabel hi", "SetOn true", "Point Cam",
                                                        "Raw Button", "Boost 1.500000"}));
    // The eleventh call leaves no text in the Spinner's list, which is why there are eleven kinds
    // but ten records; its effect is seen on the camera.
    EXPECT_FALSE(find("Cam")->activeSelf());
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// The number in "listener saw" is the count of recorded calls. It is already 1 on the first
// invoke, which shows that the scene-bound call ran before the listener. After three invokes there
// are three records, though the last one had no listeners left.
TEST_F(EventListTest, ListenersRunAfterTheCallsAndRemovingThemKeepsTheCalls) {
    std::vector<std::string> order;
    events->calls().resize(1);  // just "Reverse"
    events->addListener(
        [&] { order.push_back("listener saw " + std::to_string(spinner->calls.size())); });
    // The returned number is what removeListener() takes to remove this one alone.
    int second = events->addListener([&] { order.push_back("second"); });
    events->invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"listener saw 1", "second"}));

    events->removeListener(second);
    events->invoke();
    EXPECT_EQ(order.back(), "listener saw 2");

    events->removeAllListeners();
    events->invoke();
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(spinner->calls.size(), 3u);  // the scene-bound call still runs
}

TEST_F(EventListTest, AFailingCallIsLoggedAndTheOthersStillRun) {
    SceneObject& doomed = scene().createObject("Doomed");
    EventList list;
    list.addCall({find("Cam")->handle(), "Spinner", "Reverse", {}});  // no Spinner there
    list.addCall({doomed.handle(), "Spinner", "Reverse", {}});        // gone by the invoke
    list.addCall({find("Spin")->handle(), "Spinner", "Count", EventArg("x")});  // wrong kind
    list.addCall({find("Spin")->handle(), "Spinner", "Count", EventArg(9)});
    bool listened = false;
    list.addListener([&] { listened = true; });
    // The frame after destroy() lets the removal complete, so the second call's handle refers to
    // an object that no longer exists.
    engine.destroy(doomed);
    engine.frame(1.0 / 60);

    list.invoke();
    // Only the last of the four calls gets through. Each failing one logs its own reason, and the
    // run goes on to the next call and then to the listener.
    EXPECT_EQ(spinner->calls, (std::vector<std::string>{"Count 9"}));
    EXPECT_TRUE(listened);
    EXPECT_TRUE(log.contains(LogLevel::Error, "no component 'Spinner' on 'Cam'"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Spinner.Reverse: the target is gone"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "'Spinner.Count' takes int, got string"));
}

TEST_F(EventListTest, ACallMayChangeItsOwnListWithoutHarm) {
    EventList list;
    list.setOwner(find("Spin")->handle());
    list.addCall({find("Spin")->handle(), "Spinner", "Reverse", {}});
    // Empties the list from within its own run. The second listener must still be called, as it
    // was there at the start, while the newly added one waits for a later invoke; it is the single
    // listener counted at the end.
    list.addListener([&] {
        list.removeAllListeners();
        list.calls().clear();
        list.addListener([] {});
    });
    list.addListener([&] { spinner->calls.push_back("second listener"); });
    list.invoke();  // the run uses the entries it started with
    EXPECT_EQ(spinner->calls, (std::vector<std::string>{"Reverse", "second listener"}));
    EXPECT_TRUE(list.calls().empty());
    EXPECT_EQ(list.listenerCount(), 1u);
}

}  // namespace
}  // namespace sc::test

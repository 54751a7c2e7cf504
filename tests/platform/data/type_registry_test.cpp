/*
 * Exercises calling component operations by name, registering a type again, and describing
 * registered types and their fields. The call tests load a small scene through the data fixture
 * and go through the shared registry instance, then read the outcome from the Spinner's call log,
 * the object's own state or the returned error text. The re-registration test builds a local
 * registry, so replacing an entry cannot disturb the shared one.
 */
#include "platform/data/type_registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data_fixture.h"
#include "platform/scene/scene.h"

namespace sc::test {
namespace {

class RegistryCall : public DataTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(load("Calls", R"({"objects": [{"name": "Root", "children": [
            {"name": "Child", "components": [{"type": "Probe"}, {"type": "Spinner"}]}]}]})"));
        // The pointers start out null and are set only after the load has passed its ASSERT, so a
        // failed load stops here.
        child = find("Root/Child");
        spinner = get<Spinner>("Root/Child");
    }
    TypeRegistry& r = TypeRegistry::instance();
    SceneObject* child = nullptr;
    Spinner* spinner = nullptr;
};

TEST_F(RegistryCall, ReachesTheComponentByTypeOrBaseName) {
    EXPECT_TRUE(r.call(*child, "Spinner", "Count", EventArg(2)));
    EXPECT_TRUE(r.call(*child, "Spinner", "SetSpeed", EventArg(3)));    // an int where a float goes
    EXPECT_TRUE(r.call(*child, "Behaviour", "Boost", EventArg(0.5f)));  // the base's name and op
    EXPECT_TRUE(r.call(*child, "Spinner", "Boost", EventArg(1.0f)));    // the base's op
    EXPECT_TRUE(r.call(*child, "Spinner", "Answer", EventArg()));       // result ignored
    // Charge adds "Boost 2.000000" to the log, so it ends in the base's Boost with its argument
    // unchanged. Answer leaves no entry, which is why six calls give five lines.
    EXPECT_TRUE(r.call(*child, "Spinner", "Charge", EventArg(2.0f)));
    EXPECT_EQ(spinner->calls,
              (std::vector<std::string>{"Count 2", "SetSpeed 3.000000", "Boost 0.500000",
                                        "Boost 1.000000", "Boost 2.000000"}));
}

TEST_F(RegistryCall, OperationsOnTheObjectItself) {
    ASSERT_TRUE(r.call(*child, "SceneObject", "setActive", EventArg(false)));
    EXPECT_FALSE(child->activeSelf());
    // The object was switched off just above, and destroy must still reach it. It can be read
    // afterwards because destroying marks the object and does not free it on the spot.
    ASSERT_TRUE(r.call(*child, "SceneObject", "destroy", EventArg()));
    EXPECT_TRUE(child->isDestroyed());
}

TEST_F(RegistryCall, ErrorsSayWhatIsMissingOrWrong) {
    struct Case {
        const char* component;
        const char* op;
        EventArg arg;
        const char* error;
    };
    // WakeProbe is absent from the child, while Probe is there but lacks the operation, so the two
    // messages differ. Argument types are strict here: Count takes int and refuses 3.0f, although
    // an int is accepted where SetSpeed wants a float.
    const Case cases[] = {
        {"WakeProbe", "Reverse", {}, "no component 'WakeProbe' on 'Root/Child'"},
        {"Spinner", "Fly", {}, "'Spinner' on 'Root/Child' has no operation 'Fly'"},
        {"Probe", "Reverse", {}, "'Probe' on 'Root/Child' has no operation 'Reverse'"},
        {"SceneObject", "explode", {}, "'SceneObject' on 'Root/Child' has no operation 'explode'"},
        {"Spinner", "Count", EventArg("3"), "'Spinner.Count' takes int, got string"},
        {"Spinner", "Count", EventArg(3.0f), "'Spinner.Count' takes int, got float"},
        {"Spinner", "Count", {}, "'Spinner.Count' takes int, got none"},
        {"Spinner", "Reverse", EventArg(true), "'Spinner.Reverse' takes no argument, got bool"},
        {"SceneObject", "setActive", EventArg(1), "'SceneObject.setActive' takes bool, got int"},
    };
    for (const Case& c : cases) {
        Result<void> res = r.call(*child, c.component, c.op, c.arg);
        ASSERT_FALSE(res) << c.component << "." << c.op;
        EXPECT_EQ(res.error(), c.error);
    }
    // Count was tried with three wrong arguments and Reverse with one. The empty log shows that
    // the argument is checked before the operation runs.
    EXPECT_TRUE(spinner->calls.empty());
}

struct Temp : Component {
    int a = 0, b = 0;
};

TEST(TypeRegistry, RegisteringANameAgainReplacesIt) {
    TypeRegistry r;
    r.component<Temp>("Temp").field("a", &Temp::a);
    const TypeInfo* first = r.find("Temp");
    r.component<Temp>("Temp").field("b", &Temp::b);
    const TypeInfo* again = r.find("Temp");
    EXPECT_EQ(first, again);  // the same entry, cleared: pointers held elsewhere stay valid
    // One field, not two: if the second registration added to the first, a would still be listed
    // beside b.
    ASSERT_EQ(again->fields.size(), 1u);
    EXPECT_EQ(again->fields[0].name, "b");
    // The lookup by C++ type has to lead to the same entry as the lookup by name after the
    // replacement.
    EXPECT_EQ(r.find(typeid(Temp)), again);
    EXPECT_EQ(again->kind, TypeKind::Component);
}

TEST(TypeRegistry, ListsTypesAndDescribesFields) {
    registerTestTypes();
    const TypeRegistry& r = TypeRegistry::instance();
    std::vector<std::string> names;
    // types() must come back in name order, whatever the order of registration. Only the presence
    // of the names below is checked, so further registered types do no harm.
    for (const TypeInfo* t : r.types())
        names.push_back(t->name);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (const char* n : {"Behaviour", "Mode", "Probe", "SceneObject", "Spinner", "Stats"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;

    const TypeInfo& probe = *r.find("Probe");
    auto describe = [&](const char* field) { return r.describe(*probe.field(field)->type); };
    EXPECT_EQ(describe("statsList"), "list of record Stats");
    EXPECT_EQ(describe("mode"), "enum Mode");
    EXPECT_EQ(describe("spinner"), "Handle<Spinner>");
    EXPECT_EQ(describe("xform"), "Handle<Transform>");
    EXPECT_EQ(describe("onFire"), "EventList");

    // Spinner's fields include its base's, the base's first.
    std::vector<std::string> fields;
    for (auto f : r.allFields(*r.find("Spinner")))
        fields.push_back(f.field->name);
    EXPECT_EQ(fields, (std::vector<std::string>{"power", "speed", "target"}));
    // The relation runs one way: a Spinner answers to its base's name, but a plain Behaviour does
    // not answer to Spinner.
    EXPECT_TRUE(r.answersTo(*r.find("Spinner"), "Behaviour"));
    EXPECT_FALSE(r.answersTo(*r.find("Behaviour"), "Spinner"));
}

}  // namespace
}  // namespace sc::test

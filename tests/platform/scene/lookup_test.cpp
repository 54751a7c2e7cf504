// Finding objects and components: by name, path, tag and type, with and without inactive ones.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace sc::test {
namespace {

struct Wheel : Component {};
struct Engine_ : Component {};  // a second type, to see look-ups tell types apart
struct Tyre : Wheel {};

class Lookups : public ::testing::Test, public SceneFixture {
protected:
    // Truck
    //   Axle (inactive)
    //     Left  [Tyre]
    //   Cab [Engine_]
    // Trailer [Wheel]   tagged "Towed"
    SceneObject& truck = engine.createObject("Truck");
    SceneObject& axle = engine.createObject("Axle", &truck.transform());
    SceneObject& left = engine.createObject("Left", &axle.transform());
    SceneObject& cab = engine.createObject("Cab", &truck.transform());
    SceneObject& trailer = engine.createObject("Trailer");
    Tyre& tyre = left.addComponent<Tyre>();
    Engine_& motor = cab.addComponent<Engine_>();
    Wheel& trailerWheel = trailer.addComponent<Wheel>();

    Lookups() {
        axle.setActive(false);
        trailer.setTag("Towed");
    }
};

TEST_F(Lookups, ObjectsByNamePathAndTagSkipInactiveOnes) {
    EXPECT_EQ(engine.find("Cab"), &cab);
    EXPECT_EQ(engine.find("Truck/Cab"), &cab);
    EXPECT_EQ(engine.find("/Truck/Cab"), &cab);
    EXPECT_EQ(engine.find("Left"), nullptr);
    EXPECT_EQ(engine.find("Truck/Axle/Left"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene()->find("Truck/Axle/Left"), &left);  // scenes see all
    EXPECT_EQ(engine.findWithTag("Towed"), &trailer);
    EXPECT_EQ(truck.tag(), "Untagged");
    EXPECT_EQ(engine.findAllWithTag("Untagged").size(), 2u);  // Truck and Cab
    trailer.setTag("");
    EXPECT_TRUE(trailer.compareTag("Untagged"));
    trailer.setLayer(40);
    EXPECT_EQ(trailer.layer(), 31);
    trailer.setLayer(-2);
    EXPECT_EQ(trailer.layer(), 0);
}

TEST_F(Lookups, ComponentsByTypeOnObjectChildrenParentsAndScenes) {
    EXPECT_EQ(left.getComponent<Wheel>(), &tyre);  // a derived type counts
    EXPECT_EQ(left.getComponent<Engine_>(), nullptr);
    EXPECT_EQ(left.getComponent("Tyre"), &tyre);
    EXPECT_EQ(left.getComponent("Wheel"), nullptr);  // names are exact

    EXPECT_EQ(truck.getComponentInChildren<Wheel>(), nullptr);
    EXPECT_EQ(truck.getComponentInChildren<Wheel>(true), &tyre);
    EXPECT_EQ(truck.getComponentInChildren<Engine_>(), &motor);
    EXPECT_EQ(truck.getComponentsInChildren<Component>(true).size(), 2u);
    EXPECT_EQ(left.getComponentInParent<Engine_>(), nullptr);
    EXPECT_EQ(left.getComponentInParent<Tyre>(), nullptr);
    EXPECT_EQ(left.getComponentInParent<Tyre>(true), &tyre);

    EXPECT_EQ(engine.findObjectOfType<Wheel>(), &trailerWheel);
    EXPECT_EQ(engine.findObjectsOfType<Wheel>().size(), 1u);
    EXPECT_EQ(engine.findObjectsOfType<Wheel>(true).size(), 2u);

    engine.dontDestroyOnLoad(cab);  // the persistent scene is searched too
    EXPECT_EQ(engine.findObjectOfType<Engine_>(), &motor);
    EXPECT_EQ(engine.find("Cab"), &cab);
    EXPECT_EQ(cab.transform().parent(), nullptr);
    EXPECT_EQ(truck.transform().childCount(), 1);
}

}  // namespace
}  // namespace sc::test

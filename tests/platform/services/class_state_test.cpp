#include "platform/services/class_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sc {
namespace {

// The registry is process-wide, so each test registers its own entries and looks at those.

TEST(ClassState, ResetAllRunsResetsInRegistrationOrder) {
    static std::vector<std::string> order;
    static int counter = 5;
    const auto before = classState::count();
    classState::add("counter", [] {
        counter = 0;
        order.push_back("counter");
    });
    classState::add("order-marker", [] { order.push_back("marker"); });
    EXPECT_EQ(classState::count(), before + 2);

    order.clear();
    classState::resetAll();
    EXPECT_EQ(counter, 0);
    const std::vector<std::string> expected{"counter", "marker"};
    EXPECT_EQ(order, expected);
}

TEST(ClassState, StateFirstUsedDuringAResetIsRegisteredSafely) {
    static bool registeredLate = false;
    static int lateResets = 0;
    // The first reset touches state that registers itself on first use, growing the list
    // while it is being walked.
    classState::add("first-use", [] {
        if (registeredLate) return;
        registeredLate = true;
        for (int i = 0; i < 32; ++i)
            classState::add("late", [] { ++lateResets; });
    });
    classState::resetAll();
    EXPECT_TRUE(registeredLate);
    EXPECT_EQ(lateResets, 32);  // the late ones run in the same pass
}

}  // namespace
}  // namespace sc

// The settings reader every simulated service shares: the value when it is of the expected
// kind, else the fallback, with a warning naming where the setting stands.
#include "platform/online/services_config.h"

#include <gtest/gtest.h>

#include "platform/services/log.h"

namespace sc {
namespace {

TEST(ServiceSettings, AnswersTheValueOrTheFallbackAndWarnsOnlyAboutTheWrongKind) {
    const nlohmann::json section = {{"flag", false},    {"delay", 2.5},   {"name", "x"},
                                    {"badFlag", "yes"}, {"negative", -1}, {"badName", 3},
                                    {"badDelay", "1"}};
    Log log;
    // The last argument is the section's name; it is put before each key in the warnings, as in
    // "push.badFlag".
    const ServiceSettings s(log, &section, "push");
    // Each fallback differs from the stored value, so a reader that always gave the fallback would
    // fail here.
    EXPECT_FALSE(s.boolean("flag", true));
    EXPECT_FLOAT_EQ(s.seconds("delay", 0.1f), 2.5f);
    EXPECT_EQ(s.string("name", "d"), "x");
    EXPECT_TRUE(s.boolean("absent", true));
    EXPECT_EQ(log.count(LogLevel::Warning), 0) << "absent settings are quiet";

    EXPECT_TRUE(s.boolean("badFlag", true));
    // The value is a number, but a negative one is refused as a duration just like text would be.
    EXPECT_FLOAT_EQ(s.seconds("negative", 0.1f), 0.1f);
    EXPECT_FLOAT_EQ(s.seconds("badDelay", 0.1f), 0.1f);
    EXPECT_EQ(s.string("badName", "d"), "d");
    for (const char* key : {"push.badFlag", "push.negative", "push.badDelay", "push.badName"})
        EXPECT_TRUE(log.contains(LogLevel::Warning, key)) << key;
    // The exact count shows that each bad setting warns once and that the good ones add nothing.
    EXPECT_EQ(log.count(LogLevel::Warning), 4);
}

TEST(ServiceSettings, ANestedSectionIsNamedByItsPathAndOneThatIsNoObjectReadsAsEmpty) {
    const nlohmann::json ads = {{"primary", {{"interstitial", {{"presents", 1}}}}},
                                {"secondary", "off"}};
    Log log;
    const ServiceSettings top(log, &ads, "ads");
    // The number 1 is not taken as a bool, so the fallback is used, and the warning names the full
    // path through both nested sections.
    EXPECT_TRUE(top.child("primary").child("interstitial").boolean("presents", true));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "services: ads.primary.interstitial.presents: "));

    log.clear();
    // The warning comes from asking for the child, before anything is read from it. The result can
    // still be used and finds no keys.
    const ServiceSettings secondary = top.child("secondary");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "services: ads.secondary: expected an object"));
    EXPECT_EQ(secondary.find("secondary"), nullptr);
    log.clear();
    // A missing section also reads as empty, but quietly, unlike one of the wrong kind.
    EXPECT_EQ(top.child("absent").find("x"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace sc

// Keys and controllers from synthetic SDL events into the engine's named input.
#include "frontend/input_mapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/input/input.h"
#include "platform/services/log.h"
#include "scratch_folder.h"

namespace {

using sc::frontend::InputMap;
using sc::frontend::InputMapper;

// The event starts zeroed, so the scancode and modifiers stay 0 and the mapper has only the
// keycode, the type and the repeat flag to go by.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// In SDL's button events `which` is the controller's instance id, so any number will do here as
// long as the press, the release and the removal of one controller share it.
SDL_Event padButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}
// SDL reports triggers as axes too, so this also builds trigger events. Sticks range from -32768
// to 32767, triggers from 0 to 32767.
SDL_Event stick(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

class Mapping : public ::testing::Test {
protected:
    // Only handles the event. Keys and buttons can be checked straight after it, while axes get
    // their new value in update().
    void send(const SDL_Event& e) { mapper_.handleEvent(e, input_); }
    // One game frame after a batch of events. Tests that check keyDown or keyUp call update()
    // themselves and look before endFrame().
    void frame() {
        mapper_.update(input_);
        input_.endFrame();
    }
    sc::Input input_;
    InputMapper mapper_;  // the default map
};

TEST_F(Mapping, KeysDriveTheAxesAndReachTheGameAsKeys) {
    send(key(SDL_KEYDOWN, SDLK_w));
    send(key(SDL_KEYDOWN, SDLK_LEFT));
    mapper_.update(input_);
    EXPECT_EQ(input_.axis("Vertical"), 1);
    EXPECT_EQ(input_.axis("Horizontal"), -1);
    EXPECT_TRUE(input_.key(sc::KeyCode::W));
    EXPECT_TRUE(input_.keyDown("LeftArrow"));
    // Both directions held cancel out; a repeat changes nothing.
    send(key(SDL_KEYDOWN, SDLK_s));
    send(key(SDL_KEYDOWN, SDLK_s, true));
    frame();
    EXPECT_EQ(input_.axis("Vertical"), 0);
    // W's +1 and S's -1 gave 0. With W gone only S counts, so the axis must read -1, which also
    // shows that the repeated S was not counted twice.
    send(key(SDL_KEYUP, SDLK_w));
    frame();
    EXPECT_EQ(input_.axis("Vertical"), -1);
    EXPECT_FALSE(input_.key("W"));
    // Keys that are not mapped still reach the game: the back key and the drill's D.
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    send(key(SDL_KEYDOWN, SDLK_d));
    EXPECT_TRUE(input_.key(sc::KeyCode::Escape));
    EXPECT_TRUE(input_.key(sc::KeyCode::D));
}

TEST_F(Mapping, ATapBetweenTwoFramesIsHeldForOneFrame) {
    // Down and up in one batch of events: the game still gets a frame of it.
    send(key(SDL_KEYDOWN, SDLK_l));
    send(key(SDL_KEYUP, SDLK_l));
    mapper_.update(input_);
    EXPECT_EQ(input_.axis("Base"), 1);
    EXPECT_TRUE(input_.key(sc::KeyCode::L));
    EXPECT_TRUE(input_.keyDown(sc::KeyCode::L));
    input_.endFrame();
    // The release was held back when the tap's events came in. The first update shows the key down
    // with the axis at 1, and this second one applies the release, giving axis 0 and keyUp.
    mapper_.update(input_);
    EXPECT_EQ(input_.axis("Base"), 0);
    EXPECT_FALSE(input_.key(sc::KeyCode::L));
    EXPECT_TRUE(input_.keyUp(sc::KeyCode::L));
    input_.endFrame();

    // Tapped, then pressed again before the next frame: it stays held.
    send(key(SDL_KEYDOWN, SDLK_l));
    send(key(SDL_KEYUP, SDLK_l));
    frame();
    // The tap's release is still waiting at this point. The new press has to cancel it, or the
    // next update would drop a key that is physically down.
    send(key(SDL_KEYDOWN, SDLK_l));
    frame();
    frame();
    EXPECT_EQ(input_.axis("Base"), 1);
    // A key held across frames lets go at once.
    send(key(SDL_KEYUP, SDLK_l));
    // A frame has already seen this key, so its release is not held back and the very next update
    // reads 0.
    mapper_.update(input_);
    EXPECT_EQ(input_.axis("Base"), 0);
}

TEST_F(Mapping, KeysAddToWhatAnOnScreenControlHolds) {
    // Each source keeps its own share of an axis or key, so the mapper and the finger can change
    // theirs without overwriting each other.
    const sc::InputSource finger = input_.newSource();  // a HoldButton under a finger
    input_.setAxis("Vertical", 1, finger);
    input_.pressKey("D", finger);  // the drill button
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(input_.axis("Vertical"), 1);  // the keys' 0 every frame does not undo the pedal
    send(key(SDL_KEYDOWN, SDLK_w));
    frame();
    // Pedal and W both give +1, but the sum is limited to 1.
    EXPECT_EQ(input_.axis("Vertical"), 1);
    send(key(SDL_KEYUP, SDLK_w));
    send(key(SDL_KEYDOWN, SDLK_s));
    frame();
    EXPECT_EQ(input_.axis("Vertical"), 0);  // pedal and reverse key cancel out
    send(key(SDL_KEYUP, SDLK_s));
    frame();
    EXPECT_EQ(input_.axis("Vertical"), 1);
    // The keyboard's D going up leaves the drill button's D held.
    send(key(SDL_KEYDOWN, SDLK_d));
    frame();
    send(key(SDL_KEYUP, SDLK_d));
    EXPECT_TRUE(input_.key(sc::KeyCode::D));
    // Drops the axis and the key the finger held in one call. The keyboard holds neither by now,
    // so both come to rest.
    input_.releaseSource(finger);
    frame();
    EXPECT_EQ(input_.axis("Vertical"), 0);
    EXPECT_FALSE(input_.key(sc::KeyCode::D));
}

TEST_F(Mapping, ButtonsStayHeldWhileAnyOfTheirSourcesIs) {
    constexpr SDL_JoystickID pad = 4;
    send(key(SDL_KEYDOWN, SDLK_g));
    send(padButton(SDL_CONTROLLERBUTTONDOWN, pad, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input_.buttonDown("Grab"));
    // G must live through a frame before it is released. Released in the same batch as its press,
    // it would count as a tap and stay held until the next update, and the check for false below
    // would fail.
    frame();
    send(key(SDL_KEYUP, SDLK_g));
    EXPECT_TRUE(input_.button("Grab"));
    send(padButton(SDL_CONTROLLERBUTTONUP, pad, SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(input_.button("Grab"));
    // A controller button acting as a key: Y holds the drill's D.
    send(padButton(SDL_CONTROLLERBUTTONDOWN, pad, SDL_CONTROLLER_BUTTON_Y));
    EXPECT_TRUE(input_.key(sc::KeyCode::D));
    send(key(SDL_KEYDOWN, SDLK_d));
    send(padButton(SDL_CONTROLLERBUTTONUP, pad, SDL_CONTROLLER_BUTTON_Y));
    EXPECT_TRUE(input_.key(sc::KeyCode::D));  // the keyboard's D still holds it
    // Lets a frame see D, so that its release below takes effect at once instead of waiting as a
    // tap would.
    frame();
    send(key(SDL_KEYUP, SDLK_d));
    // Return drills too, without steering.
    send(key(SDL_KEYDOWN, SDLK_RETURN));
    frame();
    EXPECT_TRUE(input_.key(sc::KeyCode::D));
    EXPECT_EQ(input_.axis("Horizontal"), 0);
    send(key(SDL_KEYUP, SDLK_RETURN));
    EXPECT_FALSE(input_.key(sc::KeyCode::D));
}

TEST_F(Mapping, SticksHaveADeadZoneAndAddUpAcrossControllers) {
    send(stick(1, SDL_CONTROLLER_AXIS_LEFTX, 5000));  // 0.15: inside the dead zone
    frame();
    EXPECT_EQ(input_.axis("Horizontal"), 0);
    send(stick(1, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    send(stick(1, SDL_CONTROLLER_AXIS_LEFTY, -16384));  // half up, y down in SDL
    frame();
    EXPECT_FLOAT_EQ(input_.axis("Horizontal"), 1);
    // What lies beyond the dead zone of 0.2 is stretched over the whole range: (0.5 - 0.2) / 0.8 =
    // 0.375. The axis therefore starts from 0 at the zone's edge and still reaches 1 at full
    // deflection.
    EXPECT_NEAR(input_.axis("Vertical"), (0.5f - 0.2f) / 0.8f, 1e-3f);
    send(stick(2, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));  // a second controller reverses
    frame();
    // The trigger's full -1 is added to the first controller's 0.375, giving -0.625. The latest
    // controller does not replace the other.
    EXPECT_NEAR(input_.axis("Vertical"), (0.5f - 0.2f) / 0.8f - 1, 1e-3f);
    // No device-added event was sent, so a controller counts from its first input event.
    EXPECT_EQ(mapper_.controllerCount(), 2);
}

TEST_F(Mapping, UnpluggingOrLosingFocusLetsGo) {
    send(padButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_X));
    // The negative end lies one step further out than the positive one, yet the axis must read
    // exactly -1.
    send(stick(3, SDL_CONTROLLER_AXIS_RIGHTX, -32768));
    frame();
    EXPECT_TRUE(input_.button("Handbrake"));
    EXPECT_EQ(input_.axis("Base"), -1);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL gives the instance id, the same number the button and stick events
    // carried. That is how the mapper finds what to let go.
    removed.cdevice.which = 3;
    send(removed);
    frame();
    EXPECT_FALSE(input_.button("Handbrake"));
    EXPECT_EQ(input_.axis("Base"), 0);
    EXPECT_EQ(mapper_.controllerCount(), 0);

    send(key(SDL_KEYDOWN, SDLK_SPACE));
    send(key(SDL_KEYDOWN, SDLK_r));
    frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up events and no frame follow, so the handler itself has to release the keys and zero
    // the axes.
    send(focus);
    EXPECT_FALSE(input_.key("Space"));
    EXPECT_EQ(input_.axis("ForkLift"), 0);
    EXPECT_EQ(input_.axis("CraneLift"), 0);
}

struct BadMap {
    // Becomes part of the test's name, where GoogleTest wants unique names made of letters and
    // digits.
    const char* name;
    const char* json;
    const char* says;  // part of the error
};

class DamagedMap : public ::testing::TestWithParam<BadMap> {};

TEST_P(DamagedMap, IsRefusedWithWhereAndWhat) {
    // The second argument is only a label for messages. The text is parsed directly and no file is
    // read.
    auto parsed = InputMap::parse(GetParam().json, "input.json");
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().find("input.json"), std::string::npos) << parsed.error();
    EXPECT_NE(parsed.error().find(GetParam().says), std::string::npos) << parsed.error();
}

// Errors locate the fault by a path with indices from 0: /axes/0/positiveKeys/0 is the first key
// of the first axis. F1 is refused under "keys" because an entry there must name a key the game
// can read, though an axis may use F1 as a physical key. A dead zone of 1 would leave 1 - 1 = 0 to
// divide by when the stick's range is stretched.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMap,
    ::testing::Values(BadMap{"NotJson", "{\"axes\": [", "not valid JSON"},
                      BadMap{"NotAnObject", "[1, 2]", "expected an object"},
                      BadMap{"UnknownTopKey", "{\"axis\": []}", "/axis: unknown key"},
                      BadMap{"UnknownKey",
                             "{\"axes\": [{\"name\": \"V\", \"positiveKeys\": [\"Wubble\"]}]}",
                             "/axes/0/positiveKeys/0: 'Wubble' is not a key name"},
                      BadMap{"NoName", "{\"buttons\": [{\"keys\": [\"G\"]}]}", "/buttons/0/name"},
                      BadMap{"BadPadButton", "{\"buttons\": [{\"name\": \"G\", \"pad\": [\"Z\"]}]}",
                             "/buttons/0/pad/0: 'Z' is not a controller button"},
                      BadMap{"BadStick",
                             "{\"axes\": [{\"name\": \"V\", \"sticks\": [{\"stick\": \"Up\"}]}]}",
                             "/axes/0/sticks/0/stick"},
                      BadMap{"KeyTheGameCannotRead",
                             "{\"keys\": [{\"key\": \"F1\", \"pad\": [\"A\"]}]}", "/keys/0/key"},
                      BadMap{"DeadZoneOfOne", "{\"deadZone\": 1}", "/deadZone"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputMapFile, TheShippedMapIsTheDefaultMap) {
    std::ifstream in(std::filesystem::path(SITECREW_SOURCE_DIR) / "content" / "input.json");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = InputMap::parse(text.str(), "content/input.json");
    ASSERT_TRUE(parsed) << parsed.error();
    // The defaults in code and the shipped file must change together, since an edit to just one of
    // them fails here.
    EXPECT_TRUE(*parsed == InputMap::defaults());
}

TEST(InputMapFile, KeyNamesAreReadInAnySpellingTheyAreKnownBy) {
    auto parsed = InputMap::parse(
        R"({"axes": [{"name": "V",
                      "positiveKeys": ["w", "Alpha1", "2", "F1", "Keypad 8", "Left Shift"]}]})",
        "input.json");
    ASSERT_TRUE(parsed) << parsed.error();
    // Parsing turns each name into one standard spelling, so "w" becomes "W", "2" becomes "Alpha2"
    // and "Left Shift" becomes "LeftShift". The order of the list is kept.
    EXPECT_EQ(parsed->axes[0].positiveKeys,
              (std::vector<std::string>{"W", "Alpha1", "Alpha2", "F1", "Keypad 8", "LeftShift"}));
    // A key the platform has no code for works through its SDL name.
    InputMapper mapper(*parsed);
    sc::Input input;
    mapper.handleEvent(key(SDL_KEYDOWN, SDLK_KP_8), input);
    mapper.update(input);
    EXPECT_EQ(input.axis("V"), 1);
}

TEST(InputMapFile, AMissingOrDamagedFileGivesTheDefaultsAndSaysWhy) {
    // A folder of this process: the test binary runs twice at once under CTest.
    const sc::frontend::testing::Scratch dir("input-map");
    sc::Log log;
    // A folder without input.json is a normal case: the defaults apply and no error is logged.
    EXPECT_TRUE(InputMapper::load(dir.path(), &log).map() == InputMap::defaults());
    EXPECT_FALSE(log.contains(sc::LogLevel::Error, "input"));

    // The temporary stream closes at the end of this statement, so the text is on disk before
    // load() reads it.
    std::ofstream(dir / "input.json") << R"({"axes": [{"name": 3}]})";
    log.clear();
    // One bad entry rejects the whole file, and no part of it is mixed into the defaults.
    EXPECT_TRUE(InputMapper::load(dir.path(), &log).map() == InputMap::defaults());
    EXPECT_TRUE(log.contains(sc::LogLevel::Error, "/axes/0/name"));
    EXPECT_TRUE(std::filesystem::exists(dir / "input.json"));  // left for the user to fix
}

}  // namespace

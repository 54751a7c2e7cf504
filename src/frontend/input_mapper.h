#pragma once
// Keyboard and game controllers into the engine's named input (platform/input/input.h): the
// axes and buttons the machines and the driving component read, and the platform's keys by code.
//
// - Every key with a platform code (key_code.h) is pressed and released as that key, mapped or
//   not, so the game's key reads (the back key Escape, the drill's D, the brake's Space) work.
// - The map (input_map.h, content/input.json) adds axes and buttons: an axis from negative and
//   positive keys, controller buttons and controller sticks/triggers (summed, clamped to -1..1,
//   with a dead zone); a button from keys and controller buttons; platform keys from other keys
//   and controller buttons (Return holds the drill's D without steering).
// - Everything the mapper writes is the input's device source (platform/input/input.h): an
//   axis is its part, which adds to the on-screen controls' parts and the script's; a button or
//   key the mapper holds stays held by a finger on a HoldButton when the keyboard lets go, and
//   the other way round. Within the map a button is pressed when its first key or controller
//   button goes down and released when its last one goes up.
// - Controllers come and go (SDL_CONTROLLERDEVICEADDED / REMOVED): a removed controller's sticks
//   read 0 and its buttons go up. Events are enough: a controller's state is kept from its
//   events by instance id, whether or not it could be opened.
// - Losing the window's focus releases everything the mapper holds.
// - The first event the mapper sees while SDL's video runs (the window is open) starts SDL's
//   game-controller part, unless someone did already, so controllers plugged in before the
//   start announce themselves; the mapper stops it again when it goes.
#include <SDL2/SDL_events.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frontend/input_map.h"

struct _SDL_GameController;

namespace sc {
class Input;
class Log;
}  // namespace sc

namespace sc::frontend {

class InputMapper {
public:
    explicit InputMapper(InputMap map = InputMap::defaults());
    ~InputMapper();
    InputMapper(InputMapper&&) noexcept;
    InputMapper& operator=(InputMapper&&) noexcept;

    // The map of <contentDir>/input.json: a missing file gives the default map (one info line);
    // a damaged one gives the default map and an error line naming the file and what is wrong.
    // `log` may be null (messages then go to stderr).
    static InputMapper load(const std::filesystem::path& contentDir, sc::Log* log);

    // A key pressed and let go between two frames (a quick tap) stays held for one frame, so the
    // game sees every tap: its edges, and a frame's worth of the axes it drives.
    void handleEvent(const SDL_Event& event, sc::Input& input);
    // Once per frame before the engine's frame: lets go of the taps of the frame before, then
    // writes every mapped axis's device part.
    void update(sc::Input& input);
    // Lets go of every key, button and axis the mapper holds.
    void releaseAll(sc::Input& input);

    const InputMap& map() const { return map_; }
    // The value the map gives an axis now (keys, buttons and sticks of every controller).
    float mappedAxis(const std::string& axis) const;
    int controllerCount() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;  // owned; null when it could not be opened
        std::map<std::string, float> sticks;        // stick name -> reading (-1..1, triggers 0..1)
        std::set<std::string> buttons;              // controller buttons held
    };
    bool sourceHeld(const std::vector<std::string>& keys,
                    const std::vector<std::string>& pad) const;
    // Presses and releases the buttons and platform keys whose sources changed.
    void sync(sc::Input& input);
    void padAdded(int deviceIndex);
    void padRemoved(int instanceId);
    void closePads();
    void startControllers();

    InputMap map_;
    std::set<std::string> keysHeld_;    // keyboard keys down, canonical names
    std::set<std::string> keysNew_;     // went down since the last update()
    std::set<std::string> keysTapped_;  // went up again before it: let go at the next update()
    std::map<int, Pad> pads_;           // by joystick instance id
    std::set<std::string> buttonsOn_;   // buttons the mapper holds pressed
    std::set<std::string> keysOn_;      // platform keys the mapper holds pressed
    bool triedControllers_ = false, startedControllers_ = false;
};

}  // namespace sc::frontend

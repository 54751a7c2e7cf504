#pragma once
// What the game knows about a sound clip: its name, its length, and a free-form description the
// desktop front end synthesizes the sound from (tone, noise, envelope, ...). Headless runs only
// use the length.
#include <nlohmann/json.hpp>
#include <string>

namespace sc {

struct SoundClipInfo {
    std::string name;
    float length = 1;  // seconds at pitch 1
    // Free-form, read by the synthesizer only, e.g.
    // {"tone": 440, "noise": 0.1, "envelope": [0.01, 0.1, 0.6, 0.2]}.
    nlohmann::json description = nlohmann::json::object();
};

}  // namespace sc

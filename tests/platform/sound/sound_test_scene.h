#pragma once
// A test run with the sound types registered, and a scene of one audio source.
#include <string>

#include "platform/app/app.h"
#include "platform/sound/sound_types.h"
#include "scene_fixture.h"

namespace sc::testing {

// At static start-up: a fixture's TestRun member starts its app before SetUp runs.
inline const bool kSoundTypesRegistered = [] {
    App::addTypeRegistration(&registerSoundTypes);
    return true;
}();
inline void registerSoundTypesOnce() {
    (void)kSoundTypesRegistered;
}

// {"name": "Speaker", "components": [{"type": "AudioSource", <fields>}]}
inline std::string speakerScene(const std::string& fields) {
    return R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", )" + fields +
           "}]}]}";
}

}  // namespace sc::testing

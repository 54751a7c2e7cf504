// Input scripts from outside (--input FILE): any bytes parse to steps or to an error naming the
// file and step. Parsed steps are then played on a headless app whose scene has a few objects to
// move, click and call, as the runner plays them.
#include <unistd.h>

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/app.h"
#include "platform/data/content_files.h"
#include "test_types.h"
#include "tools/input_script.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sc::test::registerTestTypes();
    sc::setClickHandler([](sc::Engine&, sc::SceneObject& o) -> sc::Result<void> {
        if (o.getComponent<sc::test::Spinner>()) return sc::Error{"not a button"};
        return {};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto steps = sc::parseInputScript(text, "fuzz.json");
    if (!steps) return 0;
    for (const sc::InputStep& s : *steps)
        if (s.kind == sc::InputStep::Kind::Clock) (void)sc::WallClock::format(s.clock);

    static const fs::path dataDir =
        fs::temp_directory_path() / ("sitecrew-fuzz-input-" + std::to_string(getpid()));
    sc::AppOptions options;
    options.content = std::make_shared<sc::MemoryContent>();
    options.dataDir = dataDir;
    options.device = sc::DeviceProfile{};
    options.clockStart = sc::LocalTime{};
    auto made = sc::App::create(options);
    if (!made) return 0;
    sc::App& app = **made;
    sc::Engine& engine = app.engine();
    sc::SceneObject& truck = engine.createObject("Truck");
    truck.addComponent<sc::test::Spinner>();
    engine.createObject("Cab", &truck.transform()).addComponent<sc::test::Probe>();
    engine.createObject("Button");

    sc::InputScriptPlayer player(std::move(*steps));
    double realtime = 0;
    for (int frame = 0; frame < 120 && !player.finished(); ++frame) {
        player.applyDue(app, realtime);
        app.frame(1.0 / 60);
        realtime += 1.0 / 60;
    }
    player.applyDue(app, DBL_MAX);  // whatever is left, at once
    app.frame(1.0 / 60);
    player.applyDue(app, DBL_MAX);  // the last taps' releases
    return 0;
}

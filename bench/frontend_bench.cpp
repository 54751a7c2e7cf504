// One frame of the 3D renderer on a full level's worth of renderers (2,000): the CPU time to
// gather the frame from the scene (FrameBuilder) and to gather and submit it to GL (Renderer),
// with the draw calls it took. The GL half needs a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/<dir>/bench/frontend_bench
// Without one it is skipped with a message. GPU time is not measured (glFinish runs outside the
// timing), only what the frame costs the main thread. Mesa's software renderer shades vertices on
// the calling thread, which a GPU would do: run with GALLIUM_NOOP=1 (Mesa's no-op driver keeps
// the API, state validation and uploads, and drops the drawing) to see what building and
// submitting the frame costs our code and the driver's front half.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "frontend/gl_api.h"
#include "frontend/gl_render_target.h"
#include "frontend/renderer.h"
#include "frontend/renderer_frame.h"
#include "frontend/renderer_textures.h"
#include "frontend/window.h"
#include "platform/app/app.h"
#include "platform/data/content_files.h"

namespace {

constexpr int kRenderers = 2000;
constexpr int kWidth = 1280, kHeight = 720;

// A level-like yard: 100 machines of 12 parts (a parent, tracks, body, cab, arm...) and 800
// loose props, eight shapes, a few materials, one in ten see-through.
std::string yardScene() {
    using nlohmann::json;
    const char* meshes[] = {"Cube",  "Sphere", "Capsule", "Cylinder",
                            "Plane", "Quad",   "Wedge",   "Cone"};
    const char* materials[] = {"", "Road", "ExcavatorTrack", "Paint"};
    json objects = json::array();
    objects.push_back({{"name", "Camera"},
                       {"transform", {{"position", {0, 30, -60}}, {"rotation", {25, 0, 0}}}},
                       {"components", {{{"type", "Camera"}}}}});
    objects.push_back({{"name", "Sun"},
                       {"transform", {{"rotation", {50, -30, 0}}}},
                       {"components", {{{"type", "Light"}}}}});
    int made = 0;
    auto part = [&](int i) {
        json r = {{"type", "MeshRenderer"},
                  {"mesh", meshes[i % 8]},
                  {"color", i % 10 == 0 ? "#FFFFFF80" : "#E0B040"}};
        if (const char* m = materials[(i / 3) % 4]; *m) r["materialName"] = m;
        ++made;
        return json{{"name", "Part " + std::to_string(i)},
                    {"transform",
                     {{"position", {(i % 7) * 0.5, (i % 3) * 0.5, (i % 5) * 0.5}},
                      {"rotation", {0, i * 7 % 360, 0}},
                      {"scale", {0.5, 0.5 + (i % 4) * 0.25, 0.5}}}},
                    {"components", json::array({r})}};
    };
    for (int m = 0; m < 100; ++m) {
        json machine = {{"name", "Machine " + std::to_string(m)},
                        {"transform",
                         {{"position", {(m % 10) * 8 - 40, 0, (m / 10) * 8}},
                          {"rotation", {0, m * 13 % 360, 0}}}},
                        {"children", json::array()}};
        for (int p = 0; p < 12; ++p)
            machine["children"].push_back(part(m * 12 + p));
        objects.push_back(machine);
    }
    for (int i = 1200; made < kRenderers; ++i) {
        json prop = part(i);
        prop["transform"]["position"] = {(i % 40) * 2 - 40, 0.5, (i / 40) * 2 - 20};
        objects.push_back(prop);
    }
    return json{{"objects", objects}}.dump();
}

std::unique_ptr<sc::App> makeApp() {
    auto content = std::make_shared<sc::MemoryContent>("bench");
    content->add("build.json", R"({"scenes": ["Yard"]})");
    content->add("scenes/Yard.json", yardScene());
    sc::AppOptions o;
    o.content = content;
    o.dataDir = std::filesystem::temp_directory_path() / "sitecrew-frontend-bench";
    auto app = sc::App::create(o);
    if (!app) return nullptr;
    if (!app.value()->start("Yard")) return nullptr;
    app.value()->frame(1.0 / 60.0);
    return std::move(app.value());
}

void BM_GatherFrame(benchmark::State& state) {
    auto app = makeApp();
    if (!app) {
        state.SkipWithError("the bench scene did not load");
        return;
    }
    sc::frontend::TextureCatalog textures;
    sc::frontend::FrameBuilder builder(textures);
    sc::frontend::FrameScene frame;
    for (auto _ : state) {
        builder.build(app->engine(), kWidth, kHeight, frame);
        benchmark::DoNotOptimize(frame.instances.data());
    }
    state.counters["renderers"] = frame.renderers;
    state.counters["batches"] = static_cast<double>(frame.batches.size());
}
BENCHMARK(BM_GatherFrame)->Unit(benchmark::kMillisecond);

void BM_GatherAndSubmitFrame(benchmark::State& state) {
    sc::frontend::WindowOptions wo;
    wo.hidden = true;
    wo.width = kWidth;
    wo.height = kHeight;
    auto window = sc::frontend::Window::open(wo);
    if (!window) {
        state.SkipWithError(("needs a display (run under xvfb-run): " + window.error()).c_str());
        return;
    }
    auto app = makeApp();
    if (!app) {
        state.SkipWithError("the bench scene did not load");
        return;
    }
    int calls = 0;
    {
        sc::frontend::GlRenderTarget target;
        sc::frontend::Renderer renderer(&app->application());
        if (!renderer.init() || !target.resize(kWidth, kHeight, 0)) {
            state.SkipWithError("the renderer did not start");
            return;
        }
        // Warm-up: textures made, and the driver's shader variants compiled (llvmpipe compiles
        // them on first use).
        for (int i = 0; i < 3; ++i) {
            target.bindForDrawing();
            renderer.render(app->engine(), kWidth, kHeight);
            glFinish();
        }
        for (auto _ : state) {
            target.bindForDrawing();
            renderer.render(app->engine(), kWidth, kHeight);
            state.PauseTiming();
            glFinish();
            state.ResumeTiming();
        }
        calls = renderer.drawCalls();
        state.counters["renderers"] = renderer.frame().renderers;
    }
    state.counters["draw_calls"] = calls;
    state.SetLabel(window.value()->rendererName());
}
BENCHMARK(BM_GatherAndSubmitFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

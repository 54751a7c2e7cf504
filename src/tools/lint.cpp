#include "tools/lint.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "platform/app/app.h"
#include "platform/data/load_choices.h"
#include "platform/data/scene_loader.h"

namespace sc {

namespace {

std::vector<std::string> jsonStems(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int lintContent(const std::string& contentDir, std::ostream& out, std::ostream& err) {
    auto data = std::filesystem::temp_directory_path() / "sitecrew-lint";
    AppOptions o;
    o.contentDir = contentDir;
    o.dataDir = data;
    auto created = App::create(o);
    if (!created) {
        err << "sitecrew lint: " << created.error() << "\n";
        return 2;
    }
    App& app = *created.value();
    Engine& engine = app.engine();
    // Every level file of a scene is checked, not only the one a game state would pick.
    engine.module<LoadChoices>().setIncludeCondition({});
    FileSceneSource source(app.sharedContent());
    int problems = 0;
    int checked = 0;

    for (const std::string& name : engine.scenes().buildList())
        if (!source.has(name)) {
            out << app.content().label("build.json") << ": scene '" << name << "' has no file "
                << app.content().label(scenePath(name)) << "\n";
            ++problems;
        }
    for (const std::string& name : jsonStems(std::filesystem::path(contentDir) / "scenes")) {
        ++checked;
        Scene scratch(engine, name, -1);
        if (auto r = source.build(name, scratch); !r) {
            out << r.error() << "\n";
            ++problems;
        }
    }
    for (const std::string& name : jsonStems(std::filesystem::path(contentDir) / "prefabs")) {
        ++checked;
        Scene scratch(engine, "prefab " + name, -1);
        std::string text = R"({"objects": [{"prefab": ")" + name + R"("}]})";
        if (auto r =
                loadSceneText(text, app.content().label(prefabPath(name)), app.content(), scratch);
            !r) {
            out << r.error() << "\n";
            ++problems;
        }
    }
    out << "sitecrew lint: " << checked << " files checked, " << problems << " problems\n";
    std::error_code ec;
    created.value().reset();
    std::filesystem::remove_all(data, ec);
    return problems == 0 ? 0 : 1;
}

}  // namespace sc

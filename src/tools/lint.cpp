/*
 * Loads each scene, prefab and level file of a content folder through a real app and engine, and
 * turns load failures and unknown physics materials into report lines. lintContent drives the run.
 * Scenes come first because the gameplay scene built there is kept, and the level files, the
 * gameplay checks and the solution checks lean on it afterwards. If that scene has no file or
 * fails to build, the gameplay checks are skipped and the others run without it.
 */
#include "tools/lint.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <random>

#include "core/scenes.h"
#include "level/trov_game_controller.h"
#include "platform/app/app.h"
#include "platform/data/load_choices.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_material.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "tools/lint_gameplay.h"
#include "tools/lint_report.h"
#include "tools/lint_solutions.h"
#include "tools/lint_sources.h"

namespace sc {

namespace {

namespace fs = std::filesystem;

// Reads only the folder itself, not its subfolders. A folder that cannot be opened gives an empty
// list, because the error goes to `ec` instead of being thrown.
std::vector<std::string> jsonStems(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            names.push_back(e.path().stem().string());
    // Directory order is unspecified, so sorting keeps the load order and the report the same from
    // run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The prefab names under prefabs/, folders included ("props/Cone"), in order.
std::vector<std::string> prefabNames(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // Stepping with increment(ec) avoids an exception: an error ends the walk and the names found
    // so far are kept.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            names.push_back(fs::relative(it->path(), dir).replace_extension().generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

// The level files, as content paths ("levels/road/01.json"), in order.
std::vector<std::string> levelFiles(const fs::path& contentDir) {
    std::vector<std::string> paths;
    std::error_code ec;
    // The walk starts in levels/, but paths are made relative to the content folder, so each keeps
    // its "levels/" prefix.
    for (auto it = fs::recursive_directory_iterator(contentDir / "levels", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            paths.push_back(fs::relative(it->path(), contentDir).generic_string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A reference the loader could not resolve in a file loaded on its own, to an object the
// gameplay scene gives (a vehicle, the HUD): the file relies on the scene it is played in. The
// loader resolves references once it has made every object, so the rest of the file loaded.
bool providedByGamePlay(const std::string& error, const Scene* gamePlay,
                        const LintSources* sources) {
    // Returns the text between `lead` and the closing quote, or nothing if the message has another
    // shape. In "x: no object with id 'a7'" the lead starts at 1 and is 21 long, so `from` is 22
    // and, with 25 characters in all, 25 - 1 - 22 = 2 are taken: "a7".
    auto quoted = [&](std::string_view lead) -> std::optional<std::string> {
        const auto at = error.rfind(lead);
        if (at == std::string::npos || error.back() != '\'') return std::nullopt;
        const auto from = at + lead.size();
        return error.substr(from, error.size() - 1 - from);
    };
    // Without a built gameplay scene nothing can be excused, so the unresolved reference stays a
    // problem.
    if (!gamePlay || !sources) return false;
    if (auto id = quoted(": no object with id '")) return sources->declaresId(*id);
    if (auto path = quoted(": no object at path '")) return gamePlay->find(*path) != nullptr;
    return false;
}

// Every collider in `scene` that names a shared physics material the content does not define.
void lintMaterialNames(const Scene& scene, const std::string& label,
                       const PhysicsMaterialLibrary& materials, LintReport& report) {
    // A stack of transforms still to visit replaces recursion. The last one pushed is taken first,
    // so later roots and siblings are reported before earlier ones.
    std::vector<const Transform*> todo;
    for (const SceneObject* root : scene.roots())
        todo.push_back(&root->transform());
    while (!todo.empty()) {
        const Transform* t = todo.back();
        todo.pop_back();
        for (const Transform* child : t->children())
            todo.push_back(child);
        for (const auto& comp : t->object().components())
            if (const auto* c = dynamic_cast<const Collider*>(comp.get());
                c && !c->sharedMaterial->empty() && !materials.find(c->sharedMaterial.get()))
                report.problem(label + ": '" + t->object().path() + "': physics material \"" +
                               c->sharedMaterial.get() + "\" is not in " +
                               PhysicsMaterialLibrary::kFile);
    }
}

// Loads one file on its own, as an include of an otherwise empty scene: its errors name the
// file itself.
void lintAlone(Engine& engine, ContentFiles& content, const std::string& path,
               const Scene* gamePlay, const LintSources* sources, LintReport& report) {
    // The scene lives only for this call, so one level file cannot satisfy a reference in another.
    Scene scratch(engine, path, -1);
    // For "levels/road/01.json" the text becomes {"objects": [{"include":
    // "levels/road/01.json"}]}.
    nlohmann::json wrapper = {{"objects", {{{"include", path}}}}};
    if (auto r = loadSceneText(wrapper.dump(), content.label(path), content, scratch);
        !r && !providedByGamePlay(r.error(), gamePlay, sources))
        report.problem(r.error());
}

}  // namespace

// Returns 2 when the app could not be created, which is the one message sent to `err`; otherwise 1
// if any problem was reported and 0 if none was.
int lintContent(const std::string& contentDir, std::ostream& out, std::ostream& err) {
    // Its own data folder: lints may run side by side (the tests do).
    auto data =
        fs::temp_directory_path() / ("sitecrew-lint-" + std::to_string(std::random_device{}()));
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
    ContentFiles& content = app.content();
    FileSceneSource source(app.sharedContent());
    LintReport report(out);
    int checked = 0;
    PhysicsMaterialLibrary materials;
    if (auto read = materials.load(content); !read) report.problem(read.error());

    // The loop further down walks the files on disk, so a listed scene without a file can only be
    // noticed here.
    for (const std::string& name : engine.scenes().buildList())
        if (!source.has(name))
            report.problem(SourcePlace{content.label("build.json"), ""},
                           "scene '" + name + "' has no file " + content.label(scenePath(name)));

    const std::string gamePlayName(sceneName(sitecrew::Scenes::GamePlay));
    std::unique_ptr<Scene> gamePlay;
    for (const std::string& name : jsonStems(fs::path(contentDir) / "scenes")) {
        // Counted before loading, so files that fail are part of the total too.
        ++checked;
        // Held by pointer so that the gameplay scene can be moved out of the loop; the others are
        // destroyed at the end of their pass.
        auto scene = std::make_unique<Scene>(engine, name, -1);
        if (auto r = source.build(name, *scene); !r) {
            report.problem(r.error());
            continue;
        }
        lintMaterialNames(*scene, content.label(scenePath(name)), materials, report);
        // Reached only after a successful build, so a null `gamePlay` below covers both an absent
        // and a broken scene.
        if (name == gamePlayName) gamePlay = std::move(scene);
    }
    for (const std::string& name : prefabNames(fs::path(contentDir) / "prefabs")) {
        ++checked;
        Scene scratch(engine, "prefab " + name, -1);
        std::string text = R"({"objects": [{"prefab": ")" + name + R"("}]})";
        // Unlike level files, a prefab gets no allowance for objects of the gameplay scene: its
        // load errors are all problems.
        if (auto r = loadSceneText(text, content.label(prefabPath(name)), content, scratch); !r)
            report.problem(r.error());
        else
            lintMaterialNames(scratch, content.label(prefabPath(name)), materials, report);
    }
    // Points into `gamePlay`, so it must not be used once that scene is reset.
    const sitecrew::Trov_GameController* controller =
        gamePlay ? findLevelController(*gamePlay) : nullptr;
    std::optional<LintSources> sources;
    if (gamePlay) sources.emplace(content, scenePath(gamePlayName), *gamePlay);
    for (const std::string& path : levelFiles(contentDir)) {
        ++checked;
        lintAlone(engine, content, path, gamePlay.get(), sources ? &*sources : nullptr, report);
    }
    // `sources` is filled exactly when `gamePlay` is set, which makes the dereference valid.
    if (gamePlay) lintGamePlay(*gamePlay, content.label(scenePath(gamePlayName)), *sources, report);
    LintSolutionsInput solutions{contentDir, content, controller ? gamePlay.get() : nullptr, {}};
    // The lambda owns its copy of the lists, but their record pointers lead into the controller,
    // so it may only be called while `gamePlay` lives.
    if (controller)
        solutions.levelRecords = [lists = levelListsOf(*controller)](sitecrew::LevelMode mode) {
            for (const LintLevelList& list : lists)
                if (list.mode == mode) return static_cast<int>(list.records->size());
            return 0;
        };
    checked += lintSolutions(solutions, report);

    out << "sitecrew lint: " << checked << " files checked, " << report.problems() << " problems\n";
    std::error_code ec;
    // The order matters: the scene was built on the app's engine and goes first, then the app, and
    // last the data folder the app was given. A failed removal lands in `ec` and does not change
    // the result.
    gamePlay.reset();
    created.value().reset();
    fs::remove_all(data, ec);
    return report.problems() == 0 ? 0 : 1;
}

}  // namespace sc

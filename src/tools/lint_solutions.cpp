/*
 * Walks the solutions folder of the content and checks the .json files in the mode folders, from
 * the outside in: folder name, file name, level number, reading, parsing, then the steps one by
 * one. A fault in an early stage is reported and ends the work on that file, while faults in its
 * steps add up. The names from input.json are read once and shared by the files; object names are
 * looked up in the gameplay scene when one is given. Problems go to the caller's report.
 */
#include "tools/lint_solutions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/content_files.h"
#include "platform/data/type_registry.h"
#include "platform/input/key_code.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/services/file_io.h"
#include "tools/autoplay_solution.h"

namespace sc {

namespace {

using sitecrew::LevelMode;

struct SolutionMode {
    const char* folder;
    LevelMode mode;
};
// A folder's name picks its mode here. The two messages in lintSolutions() spell out the same six
// names, so a new mode needs a row here and a word in both texts.
constexpr SolutionMode kModes[] = {
    {"road", LevelMode::RoadMode},        {"tunnel", LevelMode::TunnelMode},
    {"house", LevelMode::HouseMode},      {"bridge", LevelMode::BridgeMode},
    {"railway", LevelMode::RailwayTrack}, {"snow", LevelMode::SnowMode},
};

// The axis and button names input.json maps; empty sets when it cannot be read (not checked).
struct InputNames {
    // Tells a file that could not be read from one that maps nothing: with false the name checks
    // are skipped, with true and an empty set each axis or button step is reported.
    bool known = false;
    std::set<std::string> axes, buttons;
};

InputNames readInputNames(ContentFiles& content) {
    InputNames names;
    auto text = content.read("input.json");
    if (!text) return names;
    // Without exceptions a malformed text gives a discarded value, which is no object, so it ends
    // like a missing file.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) return names;
    names.known = true;
    for (const char* list : {"axes", "buttons"})
        if (auto it = doc.find(list); it != doc.end() && it->is_array())
            for (const auto& e : *it)
                if (e.is_object() && e.contains("name") && e["name"].is_string())
                    (std::string_view(list) == "axes" ? names.axes : names.buttons)
                        .insert(e["name"].get<std::string>());
    return names;
}

// The object a solution's path names. The autoplay finds "Root/Child" from the scene's roots
// once play runs, when vehicles have left their parking group for the root: here a path matches
// the end of an object's path, a bare name any object of that name.
const SceneObject* findNamed(const Scene& scene, const std::string& name) {
    const std::string_view path =
        !name.empty() && name.front() == '/' ? std::string_view(name).substr(1) : name;
    for (const auto& o : scene.objects()) {
        const std::string full = o->path();
        if (full.size() < path.size() || full.compare(full.size() - path.size(), path.size(), path))
            continue;
        // The match must begin at a path segment: "Root/Child" fits "Garage/Root/Child" but not
        // "Garage/OldRoot/Child", where a 'd' stands before it. Equal lengths are tested first, as
        // there is then no character before the match to look at.
        if (full.size() == path.size() || full[full.size() - path.size() - 1] == '/')
            return o.get();
    }
    return nullptr;
}

// Checks the steps of one solution file and reports under that file's label and the step's own
// JSON pointer. It keeps references to the input, the names and the report, so these must outlive
// it.
class SolutionCheck {
public:
    SolutionCheck(const LintSolutionsInput& in, const InputNames& inputs, std::string file,
                  LintReport& report)
        : in_(in), inputs_(inputs), file_(std::move(file)), report_(report) {}

    // Sends each kind of step to the check its names need. Key names go through keyCodeFromName(),
    // so they are checked even when input.json could not be read.
    void step(const AutoplayStep& s) {
        using K = AutoplayStep::Kind;
        switch (s.kind) {
            case K::Axis:
                if (inputs_.known && !inputs_.axes.count(s.name))
                    problem(s.where + "/axis", "no axis '" + s.name + "' in input.json");
                break;
            case K::Button:
                if (inputs_.known && !inputs_.buttons.count(s.name))
                    problem(s.where + "/button", "no button '" + s.name + "' in input.json");
                break;
            case K::Key:
                if (!keyCodeFromName(s.name))
                    problem(s.where + "/key", "no key named '" + s.name + "'");
                break;
            case K::Click:
                object(s.where + "/click", s.name);
                break;
            case K::Call:
                call(s);
                break;
            case K::Until:
                if (s.until.kind == AutoplayCondition::Kind::Active)
                    object(s.where + "/until/active", s.until.name);
                if (s.until.kind == AutoplayCondition::Kind::Angle)
                    object(s.where + "/until/angle", s.until.name);
                break;
            case K::Wait:
            case K::Drive:
                break;
        }
    }

private:
    // Null means either that no scene was given, which is silent, or that the name was not found,
    // which has then been reported: a caller needs no message of its own.
    const SceneObject* object(const std::string& where, const std::string& path) {
        if (!in_.gamePlay) return nullptr;
        const SceneObject* o = findNamed(*in_.gamePlay, path);
        if (!o)
            problem(where, "no object '" + path + "' in the " + in_.gamePlay->name() + " scene");
        return o;
    }

    void call(const AutoplayStep& s) {
        const TypeRegistry& types = TypeRegistry::instance();
        // The object is looked up before the component, so a wrong path is reported for
        // SceneObject calls too; for those the operation name is not checked.
        const SceneObject* o = object(s.where + "/call", s.name);
        if (s.component == "SceneObject") return;
        const TypeInfo* type = types.find(s.component);
        if (!type) {
            problem(s.where + "/component", "no component type '" + s.component + "'");
            return;
        }
        // No return here: one call can be reported both for an unknown operation and for an object
        // that lacks the component.
        if (!types.findOp(*type, s.op))
            problem(s.where + "/op", s.component + " has no operation '" + s.op + "'");
        if (o && !types.findComponent(*o, s.component))
            problem(s.where + "/component", "'" + o->path() + "' has no " + s.component);
    }

    void problem(const std::string& pointer, const std::string& what) {
        report_.problem(SourcePlace{file_, pointer}, what);
    }

    const LintSolutionsInput& in_;
    const InputNames& inputs_;
    std::string file_;
    LintReport& report_;
};

// "07.json" -> 7; -1 for a name of any other form.
int levelOfFileName(const std::string& name) {
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    // The length is tested first, so substr(2) and the index reads stay inside the name. "7.json"
    // and "007.json" fail on it with 6 and 8 characters.
    if (name.size() != 7 || name.substr(2) != ".json" || !digit(name[0]) || !digit(name[1]))
        return -1;
    return (name[0] - '0') * 10 + (name[1] - '0');
}

// Directory iteration has no set order; sorting keeps the reports in the same order from run to
// run. A folder that cannot be opened, such as a missing solutions folder, gives an empty list
// through the error code.
std::vector<std::filesystem::path> sortedEntries(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

int lintSolutions(const LintSolutionsInput& in, LintReport& report) {
    const std::filesystem::path root = std::filesystem::path(in.contentDir) / "solutions";
    const InputNames inputs = readInputNames(in.content);
    int checked = 0;
    for (const auto& folder : sortedEntries(root)) {
        const std::string label = in.content.label("solutions/" + folder.filename().string());
        if (!std::filesystem::is_directory(folder)) {
            report.problem(SourcePlace{label, ""},
                           "not a mode folder (road, tunnel, house, bridge, railway, snow)");
            continue;
        }
        const SolutionMode* mode = nullptr;
        for (const auto& m : kModes)
            if (folder.filename() == m.folder) mode = &m;
        if (!mode) {
            report.problem(SourcePlace{label, ""},
                           "no such mode folder (road, tunnel, house, bridge, railway, snow)");
            continue;
        }
        for (const auto& path : sortedEntries(folder)) {
            if (path.extension() != ".json") continue;
            // Counted before the checks below, so a file that fails them is still in the returned
            // number.
            ++checked;
            const std::string name = path.filename().string();
            const std::string file =
                in.content.label("solutions/" + std::string(mode->folder) + "/" + name);
            const int level = levelOfFileName(name);
            if (level < 0) {
                report.problem(SourcePlace{file, ""}, "not a level's solution: name it NN.json");
                continue;
            }
            if (in.gamePlay && in.levelRecords) {
                const int records = in.levelRecords(mode->mode);
                // Levels count from 1. With 5 records for road, "07.json" is reported as level 7
                // not existing; "00.json" gets through levelOfFileName() as 0 and is stopped here.
                if (level < 1 || level > records) {
                    report.problem(SourcePlace{file, ""}, "level " + std::to_string(level) +
                                                              " does not exist (" + mode->folder +
                                                              " has " + std::to_string(records) +
                                                              " level records)");
                    continue;
                }
            }
            auto text = readTextFile(path.string());
            if (!text) {
                report.problem(SourcePlace{file, ""}, "cannot be read");
                continue;
            }
            auto solution = parseAutoplaySolution(*text, file);
            if (!solution) {
                report.problem(solution.error());
                continue;
            }
            SolutionCheck check(in, inputs, file, report);
            for (const AutoplayStep& s : solution->steps)
                check.step(s);
        }
    }
    return checked;
}

}  // namespace sc

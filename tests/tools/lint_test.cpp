// `sitecrew lint` on the game's content with one authoring fault put in: each fault is found,
// placed at its file and JSON pointer, and fails the lint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "command_line_run.h"
#include "game_types.h"
#include "platform/app/app.h"
#include "tools/demo/demo_components.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parsing throws on a missing or malformed file, so a caller that may meet a missing one has to
// ask first, as IsFoundAtItsPlace does.
json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Makes the parent folders too, since a fault may name a file that the content does not have yet.
// The temporary stream is closed on return, so a lint that follows reads the complete file.
void writeJson(const fs::path& file, const json& j) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << j.dump(1);
}

// The first object entry, depth first through "objects" and "children", that `match` accepts.
json* findEntry(json& list, const std::function<bool(const json&)>& match) {
    // An entry is tried before its children, so a parent wins over a matching child and the
    // earlier of two siblings wins. The pointer leads into the document itself: edits through it
    // change the document, and adding to or erasing from the list that holds it can leave it
    // dangling.
    for (json& e : list) {
        if (match(e)) return &e;
        if (e.contains("children"))
            if (json* found = findEntry(e["children"], match)) return found;
    }
    return nullptr;
}

// With duplicate ids the first one depth first is taken. The result is null when nothing matches,
// so an edit that dereferences it at once relies on the id being in the content.
json* withId(json& doc, const std::string& id) {
    return findEntry(doc["objects"], [&](const json& e) { return e.value("id", "") == id; });
}

json* withName(json& doc, const std::string& name) {
    return findEntry(doc["objects"], [&](const json& e) { return e.value("name", "") == name; });
}

// Removes only the first component of the type and returns at once, because erasing makes the
// iterator invalid. If none is found, FAIL marks the test failed and leaves this function, but the
// calling test goes on.
void dropComponent(json& entry, const std::string& type) {
    json& list = entry["components"];
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)["type"] == type) {
            list.erase(it);
            return;
        }
    FAIL() << "no " << type << " component";
}

// Relies on the controller being the first component of the first object, which is also why the
// expected pointers into it begin with /components/0.
json& controllerOf(json& doc) {
    return doc["objects"][0]["components"][0];
}

// One row of the table: IsFoundAtItsPlace hands `edit` the parsed file, or an empty object when
// there is no file, writes back what it leaves and looks for `expected` in the output.
struct Fault {
    // Used as the test's name and in its folder's name, so it must be unique and made of letters,
    // digits and underscores.
    const char* name;
    const char* file;  // the content file edited (created when missing)
    std::function<void(json&)> edit;
    const char* expected;  // a part of the problem's line: file, pointer and what
};

constexpr const char* kController = "scenes/GamePlay/controller.json";

// Each row is linted alone on a fresh copy, so the rows do not affect one another and their order
// is free. Pointers count from 0 and messages from 1: Levels[3] is reported at /Levels/3 as "Road
// level 4", and Objectives[1] of Levels[0] as "Road level 1 objective 2".
const Fault kFaults[] = {
    {"LevelFileTheLoaderRefuses", "levels/tunnel/01.json",
     [](json& doc) {
         // Replaces the whole document, so the outcome does not hang on what the level held. The
         // nested braces build an "objects" array of one object, hence /objects/0 in the message.
         doc = {{"objects", {{{"name", "Tunnel 01"}, {"colour", "red"}}}}};
     },
     "levels/tunnel/01.json: /objects/0: unknown key 'colour'"},
    {"RecordWithoutPlayers", kController,
     [](json& doc) { controllerOf(doc)["Players"] = json::array(); },
     "/components/0/Players: no Players"},
    {"RecordWithoutObjectives", kController,
     [](json& doc) { controllerOf(doc)["Levels"][3]["Objectives"] = json::array(); },
     "/components/0/Levels/3/Objectives: Road level 4 has no Objectives"},
    {"EmptyInstruction", kController,
     [](json& doc) { controllerOf(doc)["Levels"][0]["Objectives"][1]["Instruction"] = ""; },
     "/components/0/Levels/0/Objectives/1/Instruction: Road level 1 objective 2 has an empty "
     "instruction"},
    {"RewardWithoutBand", kController,
     [](json& doc) { controllerOf(doc)["Levels"][1]["RewardLevels"] = json::array(); },
     "/components/0/Levels/1/RewardLevels: Road level 2 gives a reward but has no RewardLevels"},
    {"FinishPointOfTheWrongTag", "levels/road/04.json",
     [](json& doc) { (*withId(doc, "road_04_finish_1"))["tag"] = "Parking"; },
     "/components/0/Levels/3/Objectives/0/FinishPoint: Road level 4 objective 1: finish point "
     "'Levels/Road 04/Site Gate' is tagged \"Parking\""},
    {"RoadListTooShort", kController, [](json& doc) { controllerOf(doc)["Levels"].erase(9); },
     "/components/0/Levels: Road has 9 level records; the mode has 10 levels"},
    {"TunnelListOfTheWrongLength", kController,
     [](json& doc) {
         // Road's first record stands in as the only Tunnel record, which leaves the length as the
         // fault: 1 record against 11 levels.
         json& c = controllerOf(doc);
         c["TunnelLevelData"] = json::array({c["Levels"][0]});
     },
     "/components/0/TunnelLevelData: Tunnel has 1 level records; the mode has 11 levels"},
    {"VehicleLacksWhatItsSetUpUses", "prefabs/DumpTruck.json",
     [](json& doc) {
         // The edit is in the prefab, but the problem is reported where the controller lists that
         // vehicle, Players/5, because it is the level's set-up that needs the field.
         json* truck = &doc["objects"][0];
         for (json& c : (*truck)["components"])
             if (c["type"] == "CollisionHandler") c["StoneObject"] = nullptr;
     },
     "/components/0/Players/5: Road level 4 set-up: vehicle 5 has no StoneObject on its "
     "CollisionHandler"},
    // The work patches' looks live in their prefabs; the levels lay them in rows.
    {"RoadPatchWithoutBreaker", "prefabs/patches/RoadSlab.json",
     [](json& doc) { dropComponent(doc["objects"][0], "Breaker"); }, "' has no Breaker"},
    {"SandPatchWithoutLook", "prefabs/patches/SandHole.json",
     [](json& doc) { dropComponent(*withName(doc, "Sand"), "DissolveSphere"); },
     "' has no DissolveSphere"},
    {"CounterAndPatchesDiffer", "levels/road/09.json",
     [](json& doc) {
         // Asks for "row" as well as the prefab's name, since the count to change sits in the row.
         // With one patch fewer, the patches no longer match the 60 that the set-up counts off.
         json* row = findEntry(doc["objects"], [](const json& e) {
             return e.value("prefab", "") == "patches/RoughAsphalt" && e.contains("row");
         });
         (*row)["row"]["count"] = (*row)["row"]["count"].get<int>() - 1;
     },
     "levels/road/09.json: /objects/0: Road level 9 set-up counts 60 off NoOfSandPatches"},
    {"TooFewRocks", "levels/road/02.json",
     [](json& doc) {
         // Each entry is replaced whole, so its tag and components go along with the name. Five
         // gone leave 15, one short of the 16 counted off; with only four gone there would still
         // be enough.
         for (int i = 1; i <= 5; ++i) {
             const std::string name = "Rock 0" + std::to_string(i);
             json* rock = withName(doc, name);
             // A failed assertion here leaves only this lambda; the test carries on and lints
             // whatever has been changed so far.
             ASSERT_NE(rock, nullptr) << name;
             *rock = {{"name", name + " (gone)"}};
         }
     },
     "Road level 2 set-up counts 16 off RocksNeedToClear (Rock objects), but 'Levels/Road 02' "
     "holds 15"},
    {"ObjectFoundByNameMissing", "scenes/GamePlay/world.json",
     [](json& doc) { (*withName(doc, "RoadBreakSound"))["name"] = "Road Break Sound"; },
     "finds the object \"RoadBreakSound\" by name, and the scene has no active object"},
    {"ColliderNamesAnUndefinedMaterial", "prefabs/tunnel/RockChunk.json",
     [](json& doc) {
         for (json& c : doc["objects"][0]["components"])
             if (c["type"] == "BoxCollider") c["sharedMaterial"] = "Granite";
     },
     "prefabs/tunnel/RockChunk.json: 'Rock': physics material \"Granite\" is not in "
     "physics_materials.json"},
    {"MaterialOutOfRange", "physics_materials.json",
     [](json& doc) { doc["materials"][0]["bounciness"] = 2; },
     "physics_materials.json: /materials/0/bounciness: expected a number from 0 to 1"},
    {"SolutionNamesNoObject", "solutions/road/04.json",
     [](json& doc) {
         // Appended after the solution's own steps, so its index depends on their number; the
         // expected text therefore starts at /click and leaves the index out.
         doc["steps"].push_back({{"click", "Canvas/No Such Button"}});
     },
     "/click: no object 'Canvas/No Such Button' in the GamePlay scene"},
    {"SolutionNamesNoAxis", "solutions/road/03.json",
     [](json& doc) {
         // Overwrites the first step, which fixes the pointer at /steps/0 however long the
         // solution is.
         doc["steps"][0] = {{"axis", "Boom"}, {"value", 1}};
     },
     "solutions/road/03.json: /steps/0/axis: no axis 'Boom' in input.json"},
    {"SolutionForALevelThatDoesNotExist", "solutions/road/11.json",
     [](json& doc) {
         // An empty list of steps gives the lint no step to object to, so the level number taken
         // from the file's name is what gets reported.
         doc = {{"steps", json::array()}};
     },
     "solutions/road/11.json: level 11 does not exist (road has 10 level records)"},
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would show the struct as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

// `sitecrew lint --content DIR`, with the types the sitecrew binary registers.
sc::testing::RunResult lint(const fs::path& content) {
    // A static local is initialised once, so the types are registered a single time per process,
    // however many cases call lint().
    static const bool registered = [] {
        sc::App::addTypeRegistration(sc::demo::registerDemoTypes);
        sc::App::addTypeRegistration(sitecrew::registerGameTypes);
        return true;
    }();
    (void)registered;
    return sc::testing::runArguments({"lint", "--content", content.string()});
}

class LintFault : public ::testing::TestWithParam<Fault> {};

// A copy of the game's content, in a folder of the case's own (named apart from any other run's
// on the machine).
fs::path contentCopy(const std::string& name) {
    // emptyFolder adds the process id and this adds a random number, so even equal names and equal
    // ids do not lead to a shared folder.
    fs::path dir = sc::testing::emptyFolder("sitecrew-lint-test-" + name + "-" +
                                            std::to_string(std::random_device{}()));
    fs::copy(fs::path(SITECREW_SOURCE_DIR) / "content", dir / "content",
             fs::copy_options::recursive);
    // Returns the inner folder, so the caller has to remove parent_path() to clear away the whole
    // copy.
    return dir / "content";
}

TEST_P(LintFault, IsFoundAtItsPlace) {
    const Fault& f = GetParam();
    const fs::path content = contentCopy(f.name);
    const fs::path file = content / f.file;
    // A missing file starts as an empty object, and writeJson creates it afterwards.
    json doc = fs::exists(file) ? readJson(file) : json::object();
    f.edit(doc);
    writeJson(file, doc);

    auto r = lint(content);
    // The exit code alone would not do: another problem could cause it, so the next check looks
    // for this fault's own text.
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find(f.expected), std::string::npos) << r.out;
    fs::remove_all(content.parent_path());
}

INSTANTIATE_TEST_SUITE_P(OneBrokenLevelPerFault, LintFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lint, PassesOnTheGameContent) {
    auto r = lint(fs::path(SITECREW_SOURCE_DIR) / "content");
    EXPECT_EQ(r.code, 0) << r.out;
    // The leading space matters: without it "10 problems" would match too.
    EXPECT_NE(r.out.find(" 0 problems"), std::string::npos) << r.out;
}

// A mode still being written (no records, no solutions yet) is a note, not a problem.
TEST(Lint, NotesAModeWithoutLevels) {
    const fs::path content = contentCopy("no-tunnel");
    const fs::path controller = content / "scenes/GamePlay/controller.json";
    json doc = readJson(controller);
    // The key is erased and not set to an empty array, so the mode has no list of records at all.
    controllerOf(doc).erase("TunnelLevelData");
    writeJson(controller, doc);
    // The solutions must go with the records; left behind, they would name levels that do not
    // exist, which the lint reports as a problem.
    fs::remove_all(content / "solutions/tunnel");

    auto r = lint(content);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("note: Tunnel: no levels yet"), std::string::npos) << r.out;
    fs::remove_all(content.parent_path());
}

}  // namespace

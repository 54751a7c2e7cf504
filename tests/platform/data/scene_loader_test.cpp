/*
 * Loads scene, include and prefab JSON through an engine, mostly from content held in memory, and
 * checks the objects that come out or the error text that comes back. A test adds its content
 * files, loads a scene or makes a prefab instance, then looks objects up by path. The notes left
 * by WakeProbe show which fields and references were set when a component woke. Bad files form one
 * table that feeds a single parameterised test. Objects of a load that fails inside a live scene
 * are gone only after the next engine frame, so those tests run one before they count.
 */
#include "platform/data/scene_loader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "data_fixture.h"
#include "platform/scene/scene.h"

namespace sc::test {
namespace {

using nlohmann::json;

// --- a good scene, every field kind ------------------------------------------------------------

constexpr const char* kEveryKind = R"json({"objects": [
  {"name": "Truck", "id": "truck", "tag": "Player", "layer": 8, "active": true,
   "transform": {"position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
   "components": [
     {"type": "Spinner", "speed": 2.5, "power": 0.5, "target": {"ref": "cam"}},
     {"type": "Probe", "enabled": false,
      "b": true, "i": -7, "f": 0.1, "d": 1e-9, "s": "héllo \"q\"",
      "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "q": [0, 0, 0, 2], "c": "#FF000080",
      "mode": "Sky",
      "stats": {"count": 3, "weight": 1.5, "mode": 1, "marks": [4, 5]},
      "statsList": [{"count": 1}, {"mode": "Sea"}],
      "points": [[0, 0, 0], [1, 1, 1]],
      "objs": [{"ref": "cam"}, null, {"path": "Truck/Cab"}],
      "obj": {"path": "Camera"},
      "xform": {"ref": "cab"},
      "spinner": {"ref": "truck"},
      "behaviour": {"ref": "truck", "component": "Behaviour"},
      "onFire": [{"target": {"ref": "cam"}, "component": "SceneObject", "op": "setActive",
                  "arg": false}]}],
   "children": [{"name": "Cab", "id": "cab"}]},
  {"name": "Camera", "id": "cam", "active": false, "components": [{"type": "Probe", "c": [0, 1, 0]}]}
]})json";

// Checks the result twice: first through the live objects, then by dumping the fields back to
// JSON. A new field kind needs a place in the scene text and in the expected dump.
TEST_F(DataTest, EveryFieldKindLoadsAndReadsBack) {
    // The streamed message is evaluated only if the assertion fails, so back() is reached when the
    // loader has logged its error.
    ASSERT_TRUE(load("Demo", kEveryKind)) << log.lines().back().text;
    SceneObject* truck = find("Truck");
    SceneObject* cam = find("Camera");
    // ASSERT leaves the test here, before a missing object is used through a null pointer; an
    // EXPECT would carry on.
    ASSERT_TRUE(truck && cam);
    EXPECT_EQ(truck->tag(), "Player");
    EXPECT_EQ(truck->layer(), 8);
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_EQ(truck->transform().localPosition(), Vector3(0, 0, 5));
    EXPECT_TRUE(approximately(truck->transform().localRotation(), Quaternion::euler(0, 90, 0)));
    EXPECT_EQ(truck->transform().localScale(), Vector3(2, 2, 2));
    ASSERT_EQ(truck->transform().childCount(), 1);

    Probe* p = truck->getComponent<Probe>();
    Spinner* sp = truck->getComponent<Spinner>();
    ASSERT_TRUE(p && sp);
    EXPECT_FALSE(p->enabled());
    EXPECT_TRUE(sp->isActiveAndEnabled());
    EXPECT_EQ(sp->power, 0.5f);  // a field of the registered base
    EXPECT_EQ(sp->target.get(), cam);
    EXPECT_EQ(p->s, "héllo \"q\"");
    EXPECT_EQ(p->q, Quaternion(0, 0, 0, 1));  // normalised
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p->c.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->xform.get(), &find("Truck/Cab")->transform());
    // The reference names just the object; the component is picked by the type of the handle.
    EXPECT_EQ(p->spinner.get(), sp);
    // Here the file asks for a base type, and the handle ends up on the Truck's Spinner, which
    // fits it.
    EXPECT_EQ(p->behaviour.get(), sp);
    // A colour given as three numbers gets an alpha of 1.
    EXPECT_EQ(cam->getComponent<Probe>()->c, Color(0, 1, 0, 1));

    // The dump has one form for values the file may write in several ways. References by id come
    // back as paths, the hex colour as four numbers, the enum number 1 as "Sea", and a component
    // reference with the actual type found. Record fields left out in the file appear with their
    // defaults.
    json expected = json::parse(R"json({
      "b": true, "i": -7, "f": 0.1, "d": 1e-9, "s": "héllo \"q\"",
      "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "q": [0, 0, 0, 1],
      "c": [1, 0, 0, 0.5019608], "mode": "Sky",
      "stats": {"count": 3, "weight": 1.5, "mode": "Sea", "marks": [4, 5]},
      "statsList": [{"count": 1, "weight": 0, "mode": "Road", "marks": []},
                    {"count": 0, "weight": 0, "mode": "Sea", "marks": []}],
      "points": [[0, 0, 0], [1, 1, 1]],
      "objs": [{"path": "Camera"}, null, {"path": "Truck/Cab"}],
      "obj": {"path": "Camera"},
      "xform": {"path": "Truck/Cab"},
      "spinner": {"path": "Truck", "component": "Spinner"},
      "behaviour": {"path": "Truck", "component": "Spinner"},
      "onFire": [{"target": {"path": "Camera"}, "component": "SceneObject", "op": "setActive",
                  "arg": false}]})json");
    // The JSON comparison ignores key order and treats 0 and 0.0 as equal, but is otherwise exact:
    // alpha has to be dumped as 0.5019608, without the further digits a widened float would show.
    EXPECT_EQ(TypeRegistry::instance().dumpFields(*p), expected);
    // The base type's field is dumped beside the type's own, at the same level.
    EXPECT_EQ(TypeRegistry::instance().dumpFields(*sp),
              json::parse(R"({"power": 0.5, "speed": 2.5, "target": {"path": "Camera"}})"));
}

// A refers forward to B, and B refers back to A1 by path. Both work because references are
// resolved after the objects exist and before the first component wakes.
TEST_F(DataTest, ObjectsWakeInFileOrderWithFieldsAndReferencesSet) {
    ASSERT_TRUE(load("Wake", R"json({"objects": [
      {"name": "A", "components": [{"type": "WakeProbe", "value": 1, "other": {"ref": "b"}}],
       "children": [{"name": "A1", "components": [{"type": "WakeProbe", "value": 2}]}]},
      {"name": "B", "id": "b", "components": [{"type": "WakeProbe", "value": 3,
                                               "other": {"path": "A/A1"}}]}]})json"));
    // Order is depth first: A, then its child A1, then B. The dash stands for a reference that was
    // not set.
    EXPECT_EQ(wakeNotes(), (std::vector<std::string>{"A value=1 other=B", "A1 value=2 other=-",
                                                     "B value=3 other=A1"}));
}

// --- bad files: refused with file and JSON pointer, the current scene stays
// ------------------------

struct BadCase {
    // Ends up as the last part of the test's name, so GoogleTest needs it to be unique in the
    // table and made of letters, digits and underscores.
    const char* name;
    const char* scene;                         // scenes/Bad.json
    // Keyed by path below the content folder, such as levels/x.json.
    std::map<std::string, std::string> files;  // more content files
    // The first part is also looked for in the log, so a row needs at least one.
    std::vector<std::string> errorHas;         // each must appear in the error
};

// Test names stay short in listings.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Pointers count from zero and belong to the file that holds the fault; for an include, the entry
// that pulled it in follows after "from". In IncludeCycle the files run Bad, a, b, a, so the error
// sits in b and the chain starts at a, the file met twice. UndefinedEnumNumber shows that Mode's
// numbers have a gap: three names exist, yet 2 is refused. GridTooLarge asks for 100 x 100 = 10000
// copies against a limit of 5000, and GeneratedIdTaken clashes because a count of 3 makes cone_1
// to cone_3.
const BadCase kBadCases[] = {
    {"UnknownComponentType",
     R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     {},
     {"content/scenes/Bad.json: /objects/0/components/0/type: unknown component type 'Nope'"}},
    {"UnknownField",
     R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "sped": 1}]}]})",
     {},
     {"content/scenes/Bad.json: /objects/0/components/0/sped: unknown field 'sped' of Spinner"}},
    {"UnknownObjectKey",
     R"({"objects": [{"name": "A"}, {"name": "B", "colour": 1}]})",
     {},
     {"content/scenes/Bad.json: /objects/1: unknown key 'colour'"}},
    // Read again, a list would free the elements its first references were deferred into.
    {"FieldGivenTwice",
     R"({"objects": [{"id": "a", "components": [{"type": "Probe", "objs": [{"ref": "a"}],
        "objs": [null, null, null, null, null, null, null, null, null]}]}]})",
     {},
     {"content/scenes/Bad.json: /objects/0/components/0/objs: field 'objs' is given twice"}},
    {"RecordFieldGivenTwice",
     R"({"objects": [{"components": [{"type": "Probe", "stats": {"marks": [1], "marks": []}}]}]})",
     {},
     {"/objects/0/components/0/stats/marks: field 'marks' is given twice"}},
    {"UnknownRecordField",
     R"({"objects": [{"components": [{"type": "Probe", "stats": {"cnt": 1}}]}]})",
     {},
     {"/objects/0/components/0/stats/cnt: unknown field 'cnt' of Stats"}},
    {"WrongValueType",
     R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C", "components": [
        {"type": "Spinner", "speed": "fast"}]}]})",
     {},
     {"content/scenes/Bad.json: /objects/2/components/0/speed: expected a number, got string"}},
    {"WrongVectorLength",
     R"({"objects": [{"transform": {"position": [1, 2]}}]})",
     {},
     {"/objects/0/transform/position: expected [x, y, z], got array of 2"}},
    {"FractionForAnInt",
     R"({"objects": [{"components": [{"type": "Probe", "statsList": [{}, {"count": 2.5}]}]}]})",
     {},
     {"/objects/0/components/0/statsList/1/count: expected an integer, got number 2.5"}},
    {"UnknownEnumName",
     R"({"objects": [{"components": [{"type": "Probe", "mode": "Air"}]}]})",
     {},
     {"/objects/0/components/0/mode: 'Air' is not a Mode (Road, Sea, Sky)"}},
    {"UndefinedEnumNumber",
     R"({"objects": [{"components": [{"type": "Probe", "mode": 2}]}]})",
     {},
     {"/objects/0/components/0/mode: 2 is not a defined Mode number"}},
    {"BadColour",
     R"({"objects": [{"components": [{"type": "Probe", "c": "#GG0000"}]}]})",
     {},
     {"/objects/0/components/0/c: expected a colour"}},
    {"LayerOutOfRange",
     R"({"objects": [{"layer": 32}]})",
     {},
     {"/objects/0/layer: layer 32 is not 0-31"}},
    {"DanglingId",
     R"({"objects": [{"name": "A", "children": [{"components": [
        {"type": "Spinner", "target": {"ref": "ghost"}}]}]}]})",
     {},
     {"content/scenes/Bad.json: /objects/0/children/0/components/0/target: no object with id "
      "'ghost'"}},
    {"DanglingPath",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "obj": {"path": "A/B"}}]}]})",
     {},
     {"/objects/0/components/0/obj: no object at path 'A/B'"}},
    {"ReferencedObjectLacksTheComponent",
     R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Probe",
        "spinner": {"ref": "a"}}]}]})",
     {},
     {"/objects/0/components/0/spinner: no component 'Spinner' on 'A'"}},
    {"ComponentOfTheWrongType",
     R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Probe",
        "spinner": {"ref": "a", "component": "Probe"}}]}]})",
     {},
     {"/objects/0/components/0/spinner: the component 'Probe' on 'A' does not fit a "
      "Handle<Spinner>"}},
    {"DuplicateId",
     R"({"objects": [{"id": "x"}, {"children": [{"id": "x"}]}]})",
     {},
     {"content/scenes/Bad.json: /objects/1/children/0/id: duplicate id 'x'"}},
    {"DuplicateIdAcrossAnInclude",
     R"({"objects": [{"id": "x"}, {"include": "levels/x.json"}]})",
     {{"levels/x.json", R"({"objects": [{"id": "x"}]})"}},
     {"content/levels/x.json: /objects/0/id: duplicate id 'x'",
      "(from content/scenes/Bad.json: /objects/1/include)"}},
    {"MissingInclude",
     R"({"objects": [{"include": "levels/none.json"}]})",
     {},
     {"content/scenes/Bad.json: /objects/0/include: no such file 'content/levels/none.json'"}},
    {"IncludeCycle",
     R"({"objects": [{"include": "levels/a.json"}]})",
     {{"levels/a.json", R"({"objects": [{"name": "A"}, {"include": "levels/b.json"}]})"},
      {"levels/b.json", R"({"objects": [{"include": "levels/a.json"}]})"}},
     {"content/levels/b.json: /objects/0/include: include cycle: levels/a.json -> "
      "levels/b.json -> levels/a.json"}},
    {"IncludeOfItself",
     R"({"objects": [{"include": "scenes/Bad.json"}]})",
     {},
     {"/objects/0/include: include cycle: scenes/Bad.json -> scenes/Bad.json"}},
    {"IncludeEscapingTheContentFolder",
     R"({"objects": [{"include": "../secrets.json"}]})",
     {},
     {"/objects/0/include: '../secrets.json' is refused"}},
    {"IncludeByAbsolutePath",
     R"({"objects": [{"include": "/etc/passwd"}]})",
     {},
     {"/objects/0/include: '/etc/passwd' is refused"}},
    {"IncludeWithOtherKeys",
     R"({"objects": [{"include": "levels/x.json", "name": "X"}]})",
     {{"levels/x.json", R"({"objects": []})"}},
     {"/objects/0: an include entry takes only \"include\""}},
    {"BrokenJson",
     R"({"objects": [{"name": "A",}]})",
     {},
     {"content/scenes/Bad.json: broken JSON: "}},
    {"BrokenJsonInAnInclude",
     R"({"objects": [{"include": "levels/broken.json"}]})",
     {{"levels/broken.json", R"({"objects": [)"}},
     {"content/levels/broken.json: broken JSON: ",
      "(from content/scenes/Bad.json: /objects/0/include)"}},
    {"ErrorInsideAnIncludeNamesThatFile",
     R"({"objects": [{"name": "A", "children": [{"include": "levels/kid.json"}]}]})",
     {{"levels/kid.json",
       R"({"objects": [{"components": [{"type": "Spinner", "speed": true}]}]})"}},
     {"content/levels/kid.json: /objects/0/components/0/speed: expected a number, got boolean"}},
    {"NotAnObjectsList",
     R"({"objects": {}})",
     {},
     {"content/scenes/Bad.json: /objects: expected an array, got object"}},
    {"UnknownPrefab",
     R"({"objects": [{"prefab": "Ghost"}]})",
     {},
     {"/objects/0/prefab: no such prefab 'Ghost' (content/prefabs/Ghost.json)"}},
    {"PrefabIdsAreLocal",
     R"({"objects": [{"prefab": "Box"}, {"components": [{"type": "Probe", "obj": {"ref": "lid"}}]}]})",
     {{"prefabs/Box.json",
       R"({"objects": [{"name": "Box", "children": [{"name": "Lid", "id": "lid"}]}]})"}},
     {"/objects/1/components/0/obj: no object with id 'lid'"}},
    {"PrefabCycle",
     R"({"objects": [{"prefab": "Loop"}]})",
     {{"prefabs/Loop.json", R"({"objects": [{"name": "L", "children": [{"prefab": "Loop"}]}]})"}},
     {"content/prefabs/Loop.json: /objects/0/children/0/prefab: prefab cycle: "
      "prefabs/Loop.json -> prefabs/Loop.json"}},
    {"OverrideOfAMissingChild",
     R"({"objects": [{"prefab": "Box", "overrides": [{"path": "Nope"}]}]})",
     {{"prefabs/Box.json", R"({"objects": [{"name": "Box"}]})"}},
     {"/objects/0/overrides/0/path: no object 'Nope' in the instance 'Box'"}},
    {"EventCallToAnUnknownOperation",
     R"({"objects": [{"id": "a", "components": [{"type": "Probe", "onFire": [
        {"target": {"ref": "a"}, "component": "Spinner", "op": "Fly"}]}]}]})",
     {},
     {"/objects/0/components/0/onFire/0/op: 'Spinner' has no operation 'Fly'"}},
    {"EventCallWithTheWrongArgumentKind",
     R"({"objects": [{"id": "a", "components": [{"type": "Probe", "onFire": [
        {"target": {"ref": "a"}, "component": "Spinner", "op": "Count", "arg": "three"}]}]}]})",
     {},
     {"/objects/0/components/0/onFire/0/op: 'Spinner.Count' takes int, got string"}},
    {"EventCallToADanglingTarget",
     R"({"objects": [{"components": [{"type": "Probe", "onFire": [
        {"target": {"ref": "zz"}, "component": "Spinner", "op": "Reverse"}]}]}]})",
     {},
     {"/objects/0/components/0/onFire/0/target: no object with id 'zz'"}},
    {"RowWithoutCountOrSpacing",
     R"({"objects": [{"name": "Cone", "row": {"along": [[0, 0, 0], [0, 0, 9]]}}]})",
     {},
     {"/objects/0/row: a row needs either \"count\" or \"spacing\""}},
    {"RowOfOnePoint",
     R"({"objects": [{"name": "Cone", "row": {"along": [[0, 0, 0]], "count": 3}}]})",
     {},
     {"/objects/0/row/along: a row needs two or more points"}},
    {"GridTooLarge",
     R"({"objects": [{"name": "G", "grid": {"origin": [0, 0, 0], "columns": 100, "rows": 100,
        "step": [1, 1]}}]})",
     {},
     {"/objects/0/grid: a grid of more than 5000 copies"}},
    {"SkipPastTheLastCopy",
     R"({"objects": [{"name": "C", "row": {"along": [[0, 0, 0], [0, 0, 9]], "count": 4,
        "skip": [5]}}]})",
     {},
     {"/objects/0/row: \"skip\" names copy 5 of 4"}},
    {"RowAndGrid",
     R"({"objects": [{"name": "C", "row": {}, "grid": {}}]})",
     {},
     {"/objects/0: an entry is laid in a \"row\" or a \"grid\", not both"}},
    {"ErrorInsideARowsTemplate",
     R"({"objects": [{"name": "C", "row": {"along": [[0, 0, 0], [0, 0, 9]], "count": 2},
        "components": [{"type": "Spinner", "speed": "fast"}]}]})",
     {},
     {"/objects/0/components/0/speed: expected a number, got string"}},
    // A child id in the template would be made once per copy.
    {"RowTemplateChildWithAnId",
     R"({"objects": [{"name": "C", "row": {"along": [[0, 0, 0], [0, 0, 9]], "count": 2},
        "children": [{"name": "Top", "id": "top"}]}]})",
     {},
     {"/objects/0/children/0/id: duplicate id 'top'"}},
    {"GeneratedIdTaken",
     R"({"objects": [{"name": "X", "id": "cone_2"},
        {"name": "C", "id": "cone", "row": {"along": [[0, 0, 0], [0, 0, 9]], "count": 3}}]})",
     {},
     {"/objects/1/id: duplicate id 'cone_2'"}},
    {"IdOutsideTheFilesIds",
     R"({"objects": [{"include": "levels/a.json", "when": "A", "ids": "lv_01"}]})",
     {{"levels/a.json", R"({"objects": [{"name": "S", "id": "lv_01_spawn"},
                                       {"name": "T", "id": "lv_02_spawn"}]})"}},
     {"content/levels/a.json: /objects/1/id: the id 'lv_02_spawn' is not one of this file's ids",
      "from content/scenes/Bad.json: /objects/0/include"}},
    {"IdsWithoutACondition",
     R"({"objects": [{"include": "levels/a.json", "ids": "lv_01"}]})",
     {{"levels/a.json", R"({"objects": []})"}},
     {"/objects/0: \"ids\" belongs to an include with \"when\""}},
    {"ConditionOutsideAnInclude",
     R"({"objects": [{"name": "A", "when": "RoadMode 1"}]})",
     {},
     {"/objects/0: \"when\" belongs to an include entry"}},
};

// Joins the shared fixture with the table row, so a row runs with its own fixture object and
// nothing carries over from the row before in the content or the scene.
class BadSceneFile : public DataTest, public ::testing::WithParamInterface<BadCase> {};

// Loads a good scene first, so there is something to lose when the bad one fails.
TEST_P(BadSceneFile, IsRefusedWithFileAndPointerAndTheCurrentSceneStays) {
    const BadCase& c = GetParam();
    ASSERT_TRUE(load("Good", R"({"objects": [{"name": "Keeper"}]})"));
    // The extra files go in before the load, because includes and prefabs are read while the scene
    // is being loaded.
    for (const auto& [path, text] : c.files)
        content->add(path, text);
    content->add("scenes/Bad.json", c.scene);

    Result<void> r = engine.scenes().loadNow("Bad");
    ASSERT_FALSE(r);
    // Looks for parts rather than the whole text, so a row can leave out what it does not test,
    // such as the JSON parser's own wording after "broken JSON: ".
    for (const std::string& part : c.errorHas)
        EXPECT_NE(r.error().find(part), std::string::npos) << r.error() << "\n  lacks: " << part;
    // The failure must reach the log as well as the returned result.
    EXPECT_TRUE(log.contains(LogLevel::Error, c.errorHas.front()));
    EXPECT_EQ(scene().name(), "Good");
    ASSERT_NE(find("Keeper"), nullptr);
    // Being found is not enough: a switch that had begun and been given up could leave the old
    // objects inactive.
    EXPECT_TRUE(find("Keeper")->activeInHierarchy());
    // A count of one shows that no half-made object of the bad scene was left in the current one.
    EXPECT_EQ(scene().objects().size(), 1u);
}

// Without the name function GoogleTest would number the rows, and a failure would not say which
// case it was.
INSTANTIATE_TEST_SUITE_P(Table, BadSceneFile, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- includes
// ----------------------------------------------------------------------------------------

TEST_F(DataTest, IncludesAreSplicedInPlaceAndShareTheScenesIds) {
    // B refers to an id that is defined in the including scene, and further down than the include
    // itself.
    content->add("levels/mid.json", R"({"objects": [
        {"name": "B", "id": "b", "components": [{"type": "Spinner", "target": {"ref": "d"}}]},
        {"name": "C"}]})");
    content->add("levels/kids.json", R"({"objects": [{"name": "K1"}, {"name": "K2"}]})");
    ASSERT_TRUE(load("Inc", R"({"objects": [
        {"name": "A", "children": [{"name": "A0"}, {"include": "levels/kids.json"}, {"name": "A9"}]},
        {"include": "levels/mid.json"},
        {"name": "D", "id": "d", "components": [{"type": "Probe", "obj": {"ref": "b"}}]}]})"));

    // The order is gathered from the scene and from the transform's children, as lookups by name
    // would not show where the included entries landed.
    std::vector<std::string> roots, kids;
    for (SceneObject* r : scene().roots())
        roots.push_back(r->name());
    for (Transform* t : find("A")->transform().children())
        kids.push_back(t->object().name());
    // The two entries of mid.json take the place of the one include entry, between A and D.
    EXPECT_EQ(roots, (std::vector<std::string>{"A", "B", "C", "D"}));
    // The same holds below an object: K1 and K2 sit between the children written before and after
    // the include.
    EXPECT_EQ(kids, (std::vector<std::string>{"A0", "K1", "K2", "A9"}));
    // The two references cross the file border in opposite directions, so ids have to be collected
    // from both files before either is resolved.
    EXPECT_EQ(get<Spinner>("B")->target.get(), find("D"));
    EXPECT_EQ(get<Probe>("D")->obj.get(), find("B"));
}

// A cycle is a file met again while it is still being read. Using it a second time after it has
// ended is allowed. Post has no id; with one, the second use would fail as a duplicate.
TEST_F(DataTest, OneIncludeFileMayBeUsedTwice) {
    content->add("levels/post.json", R"({"objects": [{"name": "Post"}]})");
    ASSERT_TRUE(load("Twice", R"({"objects": [
        {"name": "L", "children": [{"include": "levels/post.json"}]},
        {"name": "R", "children": [{"include": "levels/post.json"}]}]})"));
    EXPECT_NE(find("L/Post"), nullptr);
    EXPECT_NE(find("R/Post"), nullptr);
}

// --- prefabs
// -------------------------------------------------------------------------------------------

constexpr const char* kCrate = R"json({"objects": [
  {"name": "Crate", "id": "root", "tag": "Box",
   "components": [{"type": "Spinner", "speed": 1, "target": {"ref": "lid"}}],
   "children": [{"name": "Lid", "id": "lid",
                 "components": [{"type": "Probe", "obj": {"ref": "root"}, "xform": {"path": ""},
                                 "objs": [{"path": "Lid"}]}]}]}]})json";

// Two instances of one prefab stand side by side. Its ids "root" and "lid" would clash if they
// went into the scene's ids, where only crate1 and crate2 belong.
TEST_F(DataTest, PrefabInstancesHaveLocalIdsAndTakeOverrides) {
    content->add("prefabs/Crate.json", kCrate);
    ASSERT_TRUE(load("Yard", R"json({"objects": [
      {"name": "Cam", "id": "cam"},
      {"prefab": "Crate", "id": "crate1", "name": "Crate 1", "transform": {"position": [1, 0, 0]},
       "overrides": [{"path": "Lid", "active": false, "tag": "Open"},
                     {"path": "", "component": "Spinner", "fields": {"speed": 9, "target": {"ref": "cam"}}}]},
      {"prefab": "Crate", "id": "crate2", "name": "Crate 2",
       "components": [{"type": "Probe", "obj": {"ref": "crate1"}}],
       "children": [{"name": "Extra"}]}]})json"))
        << log.lines().back().text;

    SceneObject* c1 = find("Crate 1");
    SceneObject* c2 = find("Crate 2");
    ASSERT_TRUE(c1 && c2);
    // The tag is not given on the instance, so the prefab's value stays.
    EXPECT_EQ(c1->tag(), "Box");
    EXPECT_EQ(c1->transform().localPosition(), Vector3(1, 0, 0));
    EXPECT_FALSE(find("Crate 1/Lid")->activeSelf());
    EXPECT_EQ(find("Crate 1/Lid")->tag(), "Open");
    EXPECT_TRUE(find("Crate 2/Lid")->activeSelf());

    // The override's reference wins over the prefab's; the other instance keeps its own.
    EXPECT_EQ(c1->getComponent<Spinner>()->speed, 9);
    // Override fields resolve their ids in the scene, where "cam" is defined; the prefab itself
    // has no such id.
    EXPECT_EQ(c1->getComponent<Spinner>()->target.get(), find("Cam"));
    EXPECT_EQ(c2->getComponent<Spinner>()->speed, 1);
    EXPECT_EQ(c2->getComponent<Spinner>()->target.get(), find("Crate 2/Lid"));

    // References inside each instance stay inside it (ids and paths from its root).
    for (SceneObject* root : {c1, c2}) {
        // The search starts at the instance's own transform, so the Lid of the other crate cannot
        // be picked up by mistake.
        Probe* lid = root->transform().find("Lid")->object().getComponent<Probe>();
        // The prefab's id "root" still leads to this object although the instance has an id of its
        // own in the scene.
        EXPECT_EQ(lid->obj.get(), root);
        EXPECT_EQ(lid->xform.get(), &root->transform());
        EXPECT_EQ(lid->objs.at(0).get(), &root->transform().find("Lid")->object());
    }
    // Extra components and children on the instance, resolved in the scene.
    EXPECT_EQ(c2->getComponent<Probe>()->obj.get(), c1);
    // The prefab's children come first and the instance's are added after them: Lid is child 0 and
    // Extra is child 1.
    ASSERT_EQ(c2->transform().childCount(), 2);
    EXPECT_EQ(c2->transform().child(1)->object().name(), "Extra");
}

// The prefab leaves references waiting for obj and for element 0 of a one-element objs. The
// override replaces that list with three elements, so the waiting entry must go: carried out
// later, it would put Lid over Cam or write to an element that is no longer there.
TEST_F(DataTest, OverridingAListFieldDropsThePrefabsReferencesIntoIt) {
    content->add("prefabs/Crate.json", kCrate);
    ASSERT_TRUE(load("Yard", R"json({"objects": [{"name": "Cam", "id": "cam"},
      {"prefab": "Crate", "overrides": [{"path": "Lid", "component": "Probe",
         "fields": {"objs": [{"ref": "cam"}, {"ref": "cam"}, null], "obj": null}}]}]})json"));
    // The instance gives no name, so it keeps the prefab's and is found as Crate.
    Probe* lid = get<Probe>("Crate/Lid");
    ASSERT_NE(lid, nullptr);
    ASSERT_EQ(lid->objs.size(), 3u);
    EXPECT_EQ(lid->objs[0].get(), find("Cam"));
    EXPECT_EQ(lid->objs[2].get(), nullptr);
    // An override of null also has to cancel the waiting reference, or obj would be filled with
    // the crate's root after all.
    EXPECT_EQ(lid->obj.get(), nullptr);
}

// A prefab made during play follows the same rule as a scene: references are set before the
// components wake, here to a child that is created with the instance.
TEST_F(DataTest, PrefabAtRunTimeWakesWithItsFieldsSet) {
    ASSERT_TRUE(load("Empty", R"({"objects": [{"name": "Holder"}]})"));
    // Added after the scene was loaded, so the prefab is looked up when it is asked for.
    content->add("prefabs/Waker.json", R"({"objects": [{"name": "Waker", "id": "w",
        "components": [{"type": "WakeProbe", "value": 7, "other": {"ref": "kid"}}],
        "children": [{"name": "Kid", "id": "kid"}]}]})");

    // The last argument is the parent to hang the instance under; the call further down leaves it
    // out.
    Result<SceneObject*> made =
        instantiatePrefab(engine, *content, "Waker", &find("Holder")->transform());
    ASSERT_TRUE(made) << made.error();
    EXPECT_EQ((*made)->path(), "Holder/Waker");
    EXPECT_TRUE((*made)->activeInHierarchy());
    EXPECT_EQ(wakeNotes(), (std::vector<std::string>{"Waker value=7 other=Kid"}));

    // A second instance is separate; a bad one leaves nothing behind.
    ASSERT_TRUE(instantiatePrefab(engine, *content, "Waker"));
    // One note per instance, so making the second did not wake the first again.
    EXPECT_EQ(wakeNotes().size(), 2u);
    content->add("prefabs/Bad.json", R"({"objects": [{"name": "Bad",
        "components": [{"type": "WakeProbe", "other": {"ref": "nobody"}}]}]})");
    // The fault is an unknown reference, which comes to light only after the object has been
    // built, so there is something to clean up.
    Result<SceneObject*> bad = instantiatePrefab(engine, *content, "Bad");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find("content/prefabs/Bad.json: /objects/0/components/0/other: no object "
                               "with id 'nobody'"),
              std::string::npos)
        << bad.error();
    // A frame gives a leftover component the chance to wake and lets removed objects go, so the
    // two checks below mean something.
    engine.frame(1.0 / 60);
    EXPECT_EQ(wakeNotes().size(), 2u);
    EXPECT_EQ(find("Bad"), nullptr);
}

// Counts the reads that reach the files.
class CountingContent : public MemoryContent {
public:
    // Counts before it passes the call on, so a read that fails is counted too.
    Result<std::string> read(std::string_view path) const override {
        ++reads[std::string(path)];
        return MemoryContent::read(path);
    }
    // Mutable because read() is const, as the base class declares it.
    mutable std::map<std::string, int> reads;
};

// Builds its own engine rather than using the fixture, so that the counting content is the one the
// scenes read from.
TEST(PrefabCache, ParsesEachFileOnceUntilTheContentChanges) {
    registerTestTypes();
    Log log;
    Engine engine{EngineServices{&log}};
    auto content = std::make_shared<CountingContent>();
    // The scene source and the direct instantiatePrefab calls below use the same content object,
    // which lets them share what has been parsed.
    engine.scenes().setSource(std::make_shared<FileSceneSource>(content));
    content->add("prefabs/P.json", R"({"objects": [{"name": "One"}]})");
    content->add("scenes/S.json",
                 R"({"objects": [{"prefab": "P"}, {"prefab": "P"}, {"prefab": "P"}]})");
    ASSERT_TRUE(engine.scenes().loadNow("S"));
    ASSERT_TRUE(instantiatePrefab(engine, *content, "P"));
    // Three instances in the scene and one made directly come from a single read.
    EXPECT_EQ(content->reads["prefabs/P.json"], 1);

    // Adding under an existing path replaces the text, and the parsed form kept for it must not be
    // used again.
    content->add("prefabs/P.json", R"({"objects": [{"name": "Two"}]})");
    Result<SceneObject*> again = instantiatePrefab(engine, *content, "P");
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)->name(), "Two");
    // One more read, and no more than that: the change costs a single new parse.
    EXPECT_EQ(content->reads["prefabs/P.json"], 2);
}

// --- text into a loaded scene (the test fixture's path)
// ----------------------------------------------

TEST_F(DataTest, SceneTextIntoALoadedSceneWakesOnceAllIsSetOrLeavesNothing) {
    // Old marks what was in the scene before the text came in; it has to survive both the good and
    // the failed call.
    ASSERT_TRUE(load("Base", R"({"objects": [{"name": "Old"}]})"));
    content->add("levels/b.json", R"({"objects": [{"name": "B", "id": "b"}]})");
    // The text goes into the running scene instead of replacing it. "inline" is just the label for
    // error messages, while includes still come from the content.
    ASSERT_TRUE(loadSceneText(R"({"objects": [
        {"name": "A", "components": [{"type": "WakeProbe", "value": 1, "other": {"ref": "b"}}]},
        {"include": "levels/b.json"}]})",
                              "inline", *content, scene()));
    // A refers to an object from an include that stands after it, so waking waits until the
    // included file is in as well.
    EXPECT_EQ(wakeNotes(), (std::vector<std::string>{"A value=1 other=B"}));
    EXPECT_TRUE(find("A")->activeInHierarchy());

    Result<void> bad = loadSceneText(
        R"({"objects": [{"name": "C", "components": [{"type": "WakeProbe", "other": {"ref": "x"}}]}]})",
        "inline", *content, scene());
    ASSERT_FALSE(bad);
    // Compares the whole text: the label stands where a file's path would be, with no content
    // folder in front.
    EXPECT_EQ(bad.error(), "inline: /objects/0/components/0/other: no object with id 'x'");
    // The objects of the failed call are dropped at the end of the frame, so C can be looked for
    // after it.
    engine.frame(1.0 / 60);
    EXPECT_EQ(find("C"), nullptr);
    EXPECT_EQ(wakeNotes().size(), 1u);
    // Old, A and B.
    EXPECT_EQ(scene().objects().size(), 3u);
}

// Includes multiply a small file into thousands of roots; a failure drops them all in one frame.
TEST_F(DataTest, AFailedLoadOfManyIncludedRootsLeavesNothing) {
    ASSERT_TRUE(load("Base", R"({"objects": [{"name": "Old"}]})"));
    // Both strings start with one entry and the loop adds 49, which makes 50 and keeps the commas
    // right.
    std::string objects = R"({"name": "X"})", includes = R"({"include": "levels/row.json"})";
    for (int i = 1; i < 50; ++i) {
        objects += R"(, {"name": "X"})";
        includes += R"(, {"include": "levels/row.json"})";
    }
    content->add("levels/row.json", R"({"objects": [)" + objects + "]}");
    // The bad entry comes last and its reference is resolved after the build, so the load fails
    // with the full number of objects made. Ids are not names: nothing has the id "x", though many
    // objects are named X.
    Result<void> bad =
        loadSceneText(R"({"objects": [)" + includes +
                          R"(, {"components": [{"type": "Probe", "obj": {"ref": "x"}}]}]})",
                      "inline", *content, scene());
    ASSERT_FALSE(bad);
    // 50 includes of 50 objects are 2500, plus Old and the entry with the Probe.
    EXPECT_EQ(scene().objects().size(), 2502u);  // until the end of the frame
    engine.frame(1.0 / 60);
    // Compares the list of roots as a whole, so a dead entry left in it would show even if lookups
    // by name no longer found it.
    EXPECT_EQ(scene().roots(), (std::vector<SceneObject*>{find("Old")}));
    EXPECT_EQ(scene().objects().size(), 1u);
}

TEST_F(DataTest, NestedIncludesThatMultiplyPastTheObjectLimitAreRefused) {
    // Each level includes the next one four times: 4^6 objects from seven tiny files.
    for (int level = 0; level < 6; ++level) {
        // Files l0 to l5 each point to the next; l6 ends the chain with the one real object.
        std::string next = "levels/l" + std::to_string(level + 1) + ".json";
        std::string entry = R"({"include": ")" + next + R"("})";
        content->add("levels/l" + std::to_string(level) + ".json",
                     R"({"objects": [)" + entry + "," + entry + "," + entry + "," + entry + "]}");
    }
    content->add("levels/l6.json", R"({"objects": [{"name": "Leaf"}]})");
    // 4096 objects are far over 1000, so the load has to stop partway.
    setObjectLimitPerLoad(1000);
    Result<void> r = load("Bomb", R"({"objects": [{"include": "levels/l0.json"}]})");
    // Set back before the assertions, because ASSERT_FALSE leaves the test on failure and the low
    // limit would then stay on for later tests.
    setObjectLimitPerLoad(0);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("more than 1000 objects in one load"), std::string::npos) << r.error();
    // The error names the innermost file, where the objects are made, rather than the scene that
    // started it.
    EXPECT_NE(r.error().find("levels/l6.json"), std::string::npos) << r.error();
    // Under the limit the same files load.
    setObjectLimitPerLoad(5000);
    // 4096 fits under 5000, so depth and repeated use are no reason to refuse these files.
    EXPECT_TRUE(load("Bomb2", R"({"objects": [{"include": "levels/l0.json"}]})"));
    setObjectLimitPerLoad(0);
}

// --- files on disk
// -----------------------------------------------------------------------------------

TEST(DirectorySceneSource, LoadsScenesAndIncludesFromAFolder) {
    registerTestTypes();
    // The process id keeps test runs that go on at the same time out of each other's folder.
    auto root =
        std::filesystem::temp_directory_path() / ("sitecrew-data-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, so old files cannot
    // affect the result.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "levels");
    auto write = [&](const char* rel, const char* text) {
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before the engine reads it. Binary mode keeps line ends as written.
        std::ofstream(root / rel, std::ios::binary) << text;
    };
    write("scenes/Disk.json", R"({"objects": [{"name": "A"}, {"include": "levels/l.json"}]})");
    write("levels/l.json", R"({"objects": [{"name": "L"}]})");
    {
        // The log is declared before the engine that holds its address, so it is destroyed after
        // it. The block ends both before the folder is removed.
        Log log;
        Engine engine{EngineServices{&log}};
        auto source = std::make_shared<FileSceneSource>(std::make_shared<DirectoryContent>(root));
        engine.scenes().setSource(source);
        // Takes a scene's name, not a path: Disk stands for scenes/Disk.json below the root.
        EXPECT_TRUE(source->has("Disk"));
        EXPECT_FALSE(source->has("Missing"));
        ASSERT_TRUE(engine.scenes().loadNow("Disk")) << log.lines().back().text;
        // L comes from the include, which shows that include paths are taken from the content root
        // and not from the scenes folder.
        EXPECT_NE(engine.find("L"), nullptr);
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace sc::test

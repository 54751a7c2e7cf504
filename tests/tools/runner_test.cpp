/*
 * Runs the command line in-process on a small test scene and checks its exit codes, output, trace
 * and dump. A probe component logs what it sees of the input, the network and the clock, and those
 * log lines come back through the trace, where their order can be compared. Each test works in an
 * emptied folder of its own and passes through one helper that registers the component types
 * before the first run. The exit codes tell the outcomes apart: 0 for a good run, 1 for a script
 * step that fails during play, 2 for flags or files refused beforehand.
 */
#include "tools/runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "command_line_run.h"
#include "platform/app/app.h"
#include "platform/data/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/services/application.h"
#include "platform/services/log.h"
#include "platform/services/wall_clock.h"
#include "tools/demo/demo_components.h"
#include "tools/input_script.h"

namespace {

// Reports what the input and the device say, so the trace shows that script steps arrived.
class InputProbe : public sc::Component {
protected:
    // Axis and network are compared with the last frame's values, so a held state is logged once,
    // when it changes. The order of the checks fixes the order of the log lines within one frame.
    void update() override {
        auto& in = engine().input();
        float h = in.axis("Horizontal");
        // The cast cuts off fractions, which suits a script that sets whole values: -1 is logged
        // as "-1", but 0.5 would be logged as "0".
        if (h != lastAxis_)
            engine().log().info("axis Horizontal " + std::to_string(static_cast<int>(h)));
        lastAxis_ = h;
        if (in.buttonDown("Fire")) engine().log().info("Fire down");
        if (in.buttonUp("Fire")) engine().log().info("Fire up");
        bool online =
            engine().application().internetReachability() != sc::Reachability::NotReachable;
        if (online != online_) engine().log().info(online ? "online" : "offline");
        online_ = online;
        auto now = sc::WallClock::format(engine().clock().localNow());
        // rfind with position 0 is a test for a prefix, so any second of the minute 10:00 counts.
        // The run starts at 09:59:00 and ends after about 2.5 s, so the clock gets there only if
        // it is moved forward.
        if (now.rfind("2026-12-24T10:00", 0) == 0 && !clockSeen_) {
            clockSeen_ = true;
            engine().log().info("clock " + now);
        }
    }

private:
    float lastAxis_ = 0;
    // Starts as true, so a run that begins online logs nothing until the network goes away.
    bool online_ = true;
    bool clockSeen_ = false;
};

const std::string kData = std::string(SITECREW_SOURCE_DIR) + "/tests/tools/data";

using sc::testing::readTrace;
using sc::testing::RunResult;

RunResult runSitecrew(const std::vector<std::string>& args) {
    // The static local makes the registration happen once per process, before the first run,
    // though every test calls this function.
    static bool registered = [] {
        sc::App::addTypeRegistration(sc::demo::registerDemoTypes);
        sc::App::addTypeRegistration([] { sc::TypeRegistry::instance().component<InputProbe>(); });
        return true;
    }();
    (void)registered;
    return sc::testing::runArguments(args);
}

// The folder is emptied on each call, so two tests must not use the same name.
std::filesystem::path scratch(const std::string& name) {
    return sc::testing::emptyFolder("sitecrew-runner-" + name);
}

TEST(Runner, ScriptDrivesTheSceneAndTheTraceAndDumpTellIt) {
    auto dir = scratch("script");
    RunResult r = runSitecrew({"--headless",
                               "--content",
                               kData + "/content",
                               "--data-dir",
                               (dir / "data").string(),
                               "--input",
                               kData + "/script.json",
                               "--seconds",
                               "10",
                               "--trace",
                               (dir / "trace.jsonl").string(),
                               "--dump",
                               (dir / "dump.json").string(),
                               "--watch",
                               "Crate",
                               "--watch",
                               "Crate/Lid",
                               "--watch",
                               "Nothing/Here",
                               "--clock",
                               "2026-12-24T09:59:00"});
    // Fatal, because the trace and the dump read below are of no use after a failed run.
    ASSERT_EQ(r.code, 0) << r.err;

    auto trace = readTrace(dir / "trace.jsonl");
    std::vector<std::string> texts;
    std::vector<std::string> events;
    for (auto& line : trace) {
        // These three keys are required on every line, whatever its event.
        ASSERT_TRUE(line.contains("frame") && line.contains("time") && line.contains("realtime"));
        events.push_back(line["event"]);
        if (line["event"] == "log") texts.push_back(line["text"]);
    }
    EXPECT_EQ(events.front(), "scene_load");
    EXPECT_EQ(events.back(), "run_end");
    // Compared as a whole, so a missing line, an extra line or a changed order fails the test.
    std::vector<std::string> expected{"Announcer: runner test",
                                      "axis Horizontal -1",
                                      "Fire down",
                                      "Announcer: tick 1 of 100",
                                      "Fire up",
                                      "offline",
                                      "clock 2026-12-24T10:00:00",
                                      "Announcer: tick 2 of 100",
                                      "Announcer: done, quitting"};
    // The tap lands at the start of the frame at 1.0 s; the first tick resumes after that
    // frame's updates.
    EXPECT_EQ(texts, expected);
    // The run ended by the quit at 2.5 s, not at 10 s.
    EXPECT_NEAR(trace.back()["realtime"].get<double>(), 2.5, 0.02);
    // Tells an end by the scene's own quit from an end by the --seconds limit.
    EXPECT_TRUE(trace.back()["quit"].get<bool>());

    std::ifstream in(dir / "dump.json");
    auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["activeScene"], "RunnerTest");
    EXPECT_EQ(dump["timeScale"], 1.0);
    auto crate = dump["watched"]["Crate"];
    EXPECT_TRUE(crate["exists"].get<bool>());
    // The position is compared exactly; the angle next to it gets a tolerance for rounding.
    EXPECT_EQ(crate["transform"]["position"], nlohmann::json({3.0, 0.0, 4.0}));
    EXPECT_NEAR(crate["transform"]["rotation"][1].get<double>(), 90.0, 1e-3);
    auto lid = dump["watched"]["Crate/Lid"];
    EXPECT_TRUE(lid["exists"].get<bool>());
    // An inactive object is still found and reported, so "exists" and "activeSelf" have to be
    // checked apart.
    EXPECT_FALSE(lid["activeSelf"].get<bool>());
    // A path that finds nothing still gets an entry with "exists" false. Were the entry left out,
    // get<bool>() would throw on null.
    EXPECT_FALSE(dump["watched"]["Nothing/Here"]["exists"].get<bool>());
    // Reached unless an ASSERT ends the test early, in which case the files stay behind to be
    // looked at.
    std::filesystem::remove_all(dir);
}

TEST(Runner, DumpReportsComponentFieldsAndState) {
    auto dir = scratch("fields");
    RunResult r = runSitecrew({"--headless", "--content", kData + "/content", "--data-dir",
                               (dir / "data").string(), "--frames", "3", "--dump",
                               (dir / "dump.json").string(), "--watch", "Announcer"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(dir / "dump.json");
    // `auto` copies the component, which it must, as the parsed document is a temporary that is
    // gone after this statement.
    auto comp = nlohmann::json::parse(in)["watched"]["Announcer"]["components"][0];
    EXPECT_EQ(comp["type"], "DemoAnnouncer");
    EXPECT_TRUE(comp["enabled"].get<bool>());
    // The same 100 that the log lines of the script test show in "tick 1 of 100".
    EXPECT_EQ(comp["fields"]["ticks"], 100);
    EXPECT_EQ(comp["fields"]["message"], "runner test");
    // Run-time state beside the fields: three frames are less than the first 1 s tick.
    EXPECT_EQ(comp["state"]["ticksDone"], 0);
    std::filesystem::remove_all(dir);
}

TEST(Runner, WarningsLoggedWhileTheAppIsMadeCountInTheSummary) {
    auto dir = scratch("early-warning");
    // The scratch folder starts empty, so the data folder has to be made before a file can be put
    // in it.
    std::filesystem::create_directories(dir / "data");
    // Written before the run, so the damaged file is met while the app starts up. The warning must
    // reach the output, the summary and the trace's last line, though the exit code stays 0.
    std::ofstream(dir / "data" / "preferences.json") << "{damaged";
    RunResult r = runSitecrew({"--headless", "--content", kData + "/content", "--data-dir",
                               (dir / "data").string(), "--frames", "3", "--trace",
                               (dir / "trace.jsonl").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("[warning] Stored preferences file"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(1 warnings, 0 errors)"), std::string::npos) << r.out;
    EXPECT_EQ(readTrace(dir / "trace.jsonl").back()["warnings"], 1);
    std::filesystem::remove_all(dir);
}

TEST(Runner, AScriptStepThatCannotBeDoneMakesTheExitCodeOne) {
    auto dir = scratch("failed-step");
    // The component and the operation are real ones, so the script gets past the checks made on
    // reading. Only the object is missing, and that shows when the step is due at 0.1 s; hence
    // exit code 1 and not 2.
    std::ofstream(dir / "script.json")
        << R"([{"at": 0.1, "call": "Nobody", "component": "DemoAnnouncer", "op": "Quit"}])";
    RunResult r = runSitecrew({"--headless", "--content", kData + "/content", "--data-dir",
                               (dir / "data").string(), "--frames", "30", "--input",
                               (dir / "script.json").string()});
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("Input step 0: no active object 'Nobody'"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

TEST(Runner, BadFlagsAndFilesExitTwoNamingThem) {
    auto dir = scratch("bad");
    // The array and the object are never closed, so this is not valid JSON at all, unlike the
    // files after it, which parse but break a rule.
    std::ofstream(dir / "broken.json") << "[{\"at\": 1, \"axis\": \"H\"";
    std::ofstream(dir / "unknown-key.json") << R"([{"at": 1, "hold": "Fire", "value": 2}])";
    // The times go from 2 back to 1, and the fault is placed at the later step, /1/at.
    std::ofstream(dir / "out-of-order.json")
        << R"([{"at": 2, "hold": "A"}, {"at": 1, "hold": "B"}])";
    std::ofstream(dir / "device.json") << R"({"memoryMB": "lots"})";
    {
        // Every list read from a file is bounded; a million of these took minutes and gigabytes.
        nlohmann::json messages = nlohmann::json::array();
        // 1001 messages, one more than the limit of 1000.
        for (int i = 0; i < 1001; ++i)
            messages.push_back({{"at", i}, {"text", "Hi"}});
        std::ofstream(dir / "crowded.json") << nlohmann::json{{"push", {{"messages", messages}}}};
        std::ofstream long_script(dir / "long.json");
        long_script << "[";
        // The `<=` writes one step more than kMaxSteps, 100001 against the limit of 100000. The
        // block around it closes the stream, so the file is complete before a run reads it.
        for (std::size_t i = 0; i <= sc::kMaxSteps; ++i)
            long_script << (i ? ",\n" : "") << R"({"at": 0, "hold": "Fire"})";
        long_script << "]";
    }
    // What a script cannot do is refused when it is read.
    std::ofstream(dir / "bad-key.json") << R"([{"at": 1, "tapKey": "Spcae"}])";
    std::ofstream(dir / "bad-type.json")
        << R"([{"at": 1, "call": "Announcer", "component": "DemoAnouncer", "op": "Quit"}])";
    // The first step is sound, so the pointer must name step 1 and not just the start of the file.
    std::ofstream(dir / "bad-op.json")
        << R"([{"at": 0, "hold": "Fire"}, {"at": 1, "call": "Announcer", "component": "DemoAnnouncer", "op": "Quti"}])";
    const std::string content = kData + "/content";
    const std::string data = (dir / "data").string();
    // The arguments that are added to a plain run, and the text that the error must contain.
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
    std::vector<Case> cases{
        {{"--bogus"}, "--bogus"},
        {{"--seconds", "1", "--frames", "3"}, "--frames"},
        {{"--seconds", "soon"}, "--seconds"},
        {{"--dt", "0"}, "--dt"},
        {{"--clock", "2026-13-01T00:00:00"}, "--clock"},
        {{"--device", (dir / "none.json").string()}, "--device"},
        {{"--device", (dir / "device.json").string()}, "memoryMB"},
        {{"--input", (dir / "none.json").string()}, "--input"},
        {{"--input", (dir / "broken.json").string()}, "broken.json"},
        {{"--input", (dir / "unknown-key.json").string()}, "/0/value"},
        {{"--input", (dir / "out-of-order.json").string()}, "/1/at"},
        {{"--input", (dir / "bad-key.json").string()}, "/0/tapKey: unknown key name 'Spcae'"},
        {{"--input", (dir / "bad-type.json").string()},
         "/0/component: no component type 'DemoAnouncer'"},
        {{"--input", (dir / "bad-op.json").string()},
         "/1/op: 'DemoAnnouncer' has no operation 'Quti'"},
        {{"--input", (dir / "long.json").string()}, "/: more than 100000 items"},
        {{"--scene", "Nope"}, "Nope"},
        {{"--services", (dir / "none.json").string()}, "--services"},
        {{"--services", (dir / "crowded.json").string()}, "/push/messages: more than 1000 items"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--content", content, "--data-dir",
                                      data,         "--frames",  "1"};
        // --seconds and --frames exclude each other, so the common "--frames 1" is taken off
        // again. The comma keeps both pops under the one `if`: the value goes first, then the
        // flag. In the case that gives both flags, the conflict then comes from its own arguments.
        if (c.args[0] == "--seconds") args.pop_back(), args.pop_back();
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = runSitecrew(args);
        EXPECT_EQ(r.code, 2) << c.mention;
        // Looked for in the error stream, not in the normal output.
        EXPECT_NE(r.err.find(c.mention), std::string::npos)
            << "expected '" << c.mention << "' in: " << r.err;
        // One newline exactly, so a fault is told in a single finished line with no further errors
        // after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

/*
 * Checks the trace file by writing events and parsing its lines back. A Trace is opened on a path,
 * may be given a stamp source, takes events through write() and is closed; it can then be opened
 * again. Frame and times come from the stamp source, asked at each write, while the event's kind
 * and extra fields come from the caller.
 */
#include "platform/services/trace.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace sc {
namespace {

using nlohmann::json;

TEST(Trace, WritesOneStampedJsonObjectPerLine) {
    test::TempFolder dir;
    const auto file = dir / "run.trace";
    Trace trace;
    ASSERT_TRUE(trace.open(file.string()));

    trace.write("boot");  // no stamp source yet: zeros
    TraceStamp stamp{42, 1.5, 2.25};
    // The lambda reads the local stamp at the time of each write, so setting the frame to 43
    // further down shows in the next event without registering a new source.
    trace.setStampSource([&] { return stamp; });
    trace.write("preference", {{"key", "volume"}, {"value", 7}});
    stamp.frame = 43;
    // Fields never overwrite the stamp or the kind.
    trace.write("odd", {{"frame", -1}, {"event", "other"}, {"note", "text with \"quotes\"\n"}});
    trace.close();
    trace.write("after close");  // ignored, no crash

    const auto lines = test::fileLines(file);
    // Boot, preference and odd make three lines; the write after close adds none. The line break
    // inside the note has to be escaped, or that event would spread over two lines.
    ASSERT_EQ(lines.size(), 3u);
    std::vector<json> events;
    for (const auto& line : lines) {
        // Checking first gives a failure that shows the bad line, where parse() would throw.
        ASSERT_TRUE(json::accept(line)) << line;
        events.push_back(json::parse(line));
    }
    // Comparing parsed objects ignores the order of keys, which is why the raw text is checked
    // separately at the end.
    EXPECT_EQ(events[0], json::parse(R"({"frame":0,"time":0.0,"realtime":0.0,"event":"boot"})"));
    EXPECT_EQ(events[1], json::parse(R"({"frame":42,"time":1.5,"realtime":2.25,
                                         "event":"preference","key":"volume","value":7})"));
    EXPECT_EQ(events[2]["frame"], 43);
    EXPECT_EQ(events[2]["event"], "odd");
    EXPECT_EQ(events[2]["note"], "text with \"quotes\"\n");
    // The stamp leads each line, so a reader scanning by eye sees it first.
    EXPECT_EQ(lines[1].rfind(R"({"frame":42,"time":1.5,"realtime":2.25,"event":"preference")", 0),
              0u);
}

TEST(Trace, LinesAreCompleteWhileStillOpen) {
    test::TempFolder dir;
    const auto file = dir / "live.trace";
    Trace trace;
    ASSERT_TRUE(trace.open(file.string()));
    // Each write has to reach the file by itself; an event left in a buffer would not be seen by
    // the read that follows.
    trace.write("tick", {{"n", 1}});
    const auto lines = test::fileLines(file);  // read before close, as after a crash
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(json::accept(lines[0]));
}

TEST(Trace, ReopenTruncatesAndUnwritablePathFails) {
    test::TempFolder dir;
    const auto file = dir / "t.trace";
    Trace trace;
    ASSERT_TRUE(trace.open(file.string()));
    trace.write("first");
    // Opening again without closing first is allowed, and it drops what the earlier opening wrote.
    ASSERT_TRUE(trace.open(file.string()));
    trace.write("second");
    trace.close();
    const auto lines = test::fileLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(json::parse(lines[0])["event"], "second");

    // The error argument is optional; when given, it receives a text that names the path.
    std::string error;
    EXPECT_FALSE(trace.open(dir.path().string(), &error));  // a folder
    EXPECT_FALSE(trace.isOpen());
    EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;
}

}  // namespace
}  // namespace sc

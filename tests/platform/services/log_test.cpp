/*
 * Exercises Log in its three roles: a store of lines that can be searched, an optional echo to
 * stderr, and a caller of sinks. The sink test records each call in one vector, so both who was
 * called and in what order can be compared at the end. The last test feeds the log text from its
 * own store.
 */
#include "platform/services/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sc {
namespace {

TEST(Log, CapturesLinesAndFindsThemByLevel) {
    Log log;
    log.info("loading level one");
    log.warning("texture missing: crane.png");
    log.error("cannot save");
    log.warning("second warning");

    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[1].text, "texture missing: crane.png");
    EXPECT_TRUE(log.contains("crane"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "crane"));
    // Level and text must match on the same line: an error line exists and "crane" exists, but not
    // together.
    EXPECT_FALSE(log.contains(LogLevel::Error, "crane"));
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_EQ(log.count(LogLevel::Info), 1);
    log.clear();
    EXPECT_FALSE(log.contains("crane"));
}

TEST(Log, EchoesToStderrOnlyWhenAsked) {
    Log log;
    // Capturing starts before the first line, so "quiet" would show up in the result if echo were
    // on by default.
    testing::internal::CaptureStderr();
    log.info("quiet");
    log.setEcho(true);
    log.warning("fuel low");
    log.error("engine stalled");
    const std::string echoed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(echoed, "[warning] fuel low\n[error] engine stalled\n");
}

TEST(Log, SinksMayChangeTheSinkListWhileBeingCalled) {
    Log log;
    std::vector<std::string> calls;
    int selfId = 0;
    int lateId = 0;
    // A one-shot sink: removes itself and adds another while the log is calling it.
    selfId = log.addSink([&](LogLevel, std::string_view text) {
        calls.push_back("once:" + std::string(text));
        // selfId is captured by reference because addSink returns the id only after the lambda has
        // been built.
        log.removeSink(selfId);
        lateId = log.addSink(
            [&](LogLevel, std::string_view t) { calls.push_back("late:" + std::string(t)); });
    });
    int victimId = 0;
    log.addSink([&](LogLevel, std::string_view text) {
        calls.push_back("remover:" + std::string(text));
        // From the second line on this removes an id that is already gone, which must have no
        // effect.
        log.removeSink(victimId);
    });
    victimId = log.addSink(
        [&](LogLevel, std::string_view t) { calls.push_back("victim:" + std::string(t)); });

    log.info("a");
    log.info("b");
    log.removeSink(lateId);
    log.info("c");

    // The victim is removed before its turn on the first line, so it is never called; the late
    // sink starts with the next line.
    const std::vector<std::string> expected{"once:a", "remover:a", "remover:b", "late:b",
                                            "remover:c"};
    EXPECT_EQ(calls, expected);
}

TEST(Log, LoggingACapturedLineAgainIsSafe) {
    Log log;
    log.info("repeat me");
    // The argument points into the same vector the call appends to. When one of the 64 rounds
    // makes the vector reallocate, the old text goes away, so the log has to copy the line before
    // or while it grows.
    for (int i = 0; i < 64; ++i)
        log.info(log.lines().front().text);  // grows the vector
    EXPECT_EQ(log.lines().back().text, "repeat me");
}

}  // namespace
}  // namespace sc

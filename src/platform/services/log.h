#pragma once
// The log: information, warning and error lines. Every line is captured (tests read them back),
// optionally echoed to stderr, and handed to the sinks (the trace is one).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

enum class LogLevel { Info, Warning, Error };
const char* toString(LogLevel level);  // "info", "warning", "error"

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Echo lines to stderr as "[info] text". Off by default.
    void setEcho(bool on) { echo_ = on; }
    int addSink(Sink sink);  // returns an id for removeSink
    void removeSink(int id);

    const std::vector<LogLine>& lines() const { return lines_; }
    // True when some captured line of that level (any level when omitted) contains `text`.
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSink_ = 1;
    bool echo_ = false;
};

}  // namespace sc

#include "platform/services/log.h"

#include <cstdio>

namespace sc {

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    // Own copy first: `text` may point into lines_, which this push (or a sink) can move.
    const std::string line(text);
    lines_.push_back({level, line});
    if (echo_) std::fprintf(stderr, "[%s] %s\n", toString(level), line.c_str());
    // A sink may add or remove sinks (itself included) while it runs: call a snapshot, and skip
    // the ones removed meanwhile so that a removed sink is never called after removeSink.
    const auto snapshot = sinks_;
    for (const auto& [id, sink] : snapshot) {
        bool stillThere = false;
        for (const auto& entry : sinks_) {
            if (entry.first == id) {
                stillThere = true;
                break;
            }
        }
        if (stillThere) sink(level, line);
    }
}

int Log::addSink(Sink sink) {
    const int id = nextSink_++;
    sinks_.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

bool Log::contains(std::string_view text) const {
    for (const auto& line : lines_) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool Log::contains(LogLevel level, std::string_view text) const {
    for (const auto& line : lines_) {
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

int Log::count(LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_) {
        if (line.level == level) ++n;
    }
    return n;
}

}  // namespace sc

#pragma once
// The trace: JSON lines, one event each, stamped with frame, game time and real time.
// Closed (the default) it costs one branch per event.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace sc {

struct TraceStamp {
    std::int64_t frame = 0;
    double time = 0;      // game time, seconds
    double realtime = 0;  // real time since start, seconds
};

class Trace {
public:
    // Opens (truncates) the file; false with a message when it cannot be written.
    bool open(const std::string& path, std::string* error = nullptr);
    void close();
    bool isOpen() const { return out_.is_open(); }

    void setStampSource(std::function<TraceStamp()> source) { stamp_ = std::move(source); }

    // Writes {"frame":..,"time":..,"realtime":..,"event":kind, ...fields}.
    void write(std::string_view kind, const nlohmann::json& fields = nlohmann::json::object());

private:
    std::ofstream out_;
    std::function<TraceStamp()> stamp_;
};

}  // namespace sc

#include "platform/services/trace.h"

#include <cerrno>
#include <cstring>

namespace sc {

bool Trace::open(const std::string& path, std::string* error) {
    close();
    out_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out_.is_open()) {
        if (error) *error = "Cannot write trace file " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void Trace::close() {
    if (out_.is_open()) {
        out_.flush();
        out_.close();
    }
    out_.clear();
}

void Trace::write(std::string_view kind, const nlohmann::json& fields) {
    if (!out_.is_open()) return;
    const TraceStamp stamp = stamp_ ? stamp_() : TraceStamp{};
    nlohmann::ordered_json line;
    line["frame"] = stamp.frame;
    line["time"] = stamp.time;
    line["realtime"] = stamp.realtime;
    line["event"] = std::string(kind);
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // The stamp and the kind stay authoritative; a field of the same name is dropped.
            if (line.contains(it.key())) continue;
            line[it.key()] = it.value();
        }
    } else if (!fields.is_null()) {
        line["value"] = fields;
    }
    // Replace rather than throw on bad UTF-8 in a field: a trace must never stop the game.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Traces are small; flushing each line keeps the file whole if the process dies.
    out_.flush();
}

}  // namespace sc

/*
 * Loads a JSON object of integers into a map at construction, answers reads and changes from that
 * map, and writes it back only in save(). Two flags steer saving: dirty_ marks changes not yet on
 * disk, and keepRejected_ marks a file that could not be loaded and has to be copied aside first.
 * Loading is all or nothing, and changes are lost unless save() follows them.
 */
#include "platform/services/preferences.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <optional>
#include <system_error>

#include "platform/services/file_io.h"
#include "platform/services/log.h"
#include "platform/services/trace.h"

namespace sc {

namespace fs = std::filesystem;

namespace {

// Returns what is wrong with `text` as a preferences file, or nothing when it is fine.
std::optional<std::string> parseValues(const std::string& text, std::map<std::string, int>& out) {
    // On failure `out` may already hold the members before the bad one, so use it only when
    // nothing is returned.
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return "not JSON, error at byte " + std::to_string(e.byte);
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e400") is thrown as out_of_range, not parse_error.
        return std::string("not JSON: ") + e.what();
    }
    if (!doc.is_object()) return std::string("not a JSON object but ") + doc.type_name();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (!v.is_number_integer()) {
            return "value of \"" + it.key() + "\" is " + v.type_name() + ", not an integer";
        }
        // Non-negative integers parse as unsigned and negative ones as signed, so each is compared
        // in its own type; 3000000000 is refused here, where get<int>() would convert it without a
        // check.
        const bool fits =
            v.is_number_unsigned()
                ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
        if (!fits) return "value of \"" + it.key() + "\" is out of range";
        out[it.key()] = v.get<int>();
    }
    return std::nullopt;
}

}  // namespace

Preferences::Preferences(fs::path file, Log* log, Trace* trace)
    : file_(std::move(file)), log_(log), trace_(trace) {
    std::error_code ec;
    const bool exists = fs::exists(file_, ec);
    // An error from exists() is not taken as absence: the read below is tried, and if that fails
    // too the file counts as damaged.
    if (!exists && !ec) return;  // first run: nothing stored yet

    std::optional<std::string> problem;
    if (auto text = readTextFile(file_)) {
        std::map<std::string, int> loaded;
        problem = parseValues(*text, loaded);
        if (!problem) {
            values_ = std::move(loaded);
            return;
        }
    } else {
        problem = "cannot be read";
    }
    keepRejected_ = true;
    if (log_) {
        log_->warning("Stored preferences file " + file_.string() + " is damaged (" + *problem +
                      "); starting with none");
    }
}

int Preferences::getInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Preferences::setInt(const std::string& key, int value) {
    // try_emplace leaves a value already there alone, so the old one can still be compared;
    // storing an equal value does not cause a write.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (inserted || it->second != value) {
        it->second = value;
        dirty_ = true;
    }
    if (trace_) trace_->write("preference", {{"key", key}, {"value", value}});
}

bool Preferences::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void Preferences::deleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
    if (trace_) trace_->write("preference_deleted", {{"key", key}});
}

void Preferences::deleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
    if (trace_) trace_->write("preference_deleted", {{"all", true}});
}

void Preferences::save() {
    if (!dirty_) return;
    if (keepRejected_) {
        // Keep the damaged file before replacing it; if that copy fails, do not replace it.
        // A whole copy or none: a short one would pass for the kept file.
        std::error_code ec;
        const fs::path rejected = freeNameBeside(file_, ".rejected");
        const auto copied = copyFileToNew(file_, rejected);
        // A failed copy stops the save only while the original exists; if it has gone, nothing is
        // left to keep. Both flags stay set on return, so the next save tries the copy again.
        if (!copied && fs::exists(file_, ec)) {
            if (log_) {
                log_->error("Cannot keep damaged preferences file " + file_.string() + " as " +
                            rejected.string() + " (" + copied.error() + "); not saving over it");
            }
            return;
        }
        if (copied && log_) {
            log_->warning("Damaged preferences file kept as " + rejected.string());
        }
        // Cleared before the write, so a failed write does not lead to a second copy next time.
        keepRejected_ = false;
    }

    // Starts as an object so that an empty map is written as {} rather than null.
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_)
        doc[key] = value;
    const auto written = writeFileAtomic(file_, doc.dump(2) + "\n");
    if (!written) {
        if (log_) log_->error("Cannot save preferences: " + written.error());
        return;  // still dirty: the next save tries again
    }
    dirty_ = false;
}

}  // namespace sc

/*
 * Turns a save record into JSON text and reads parsed JSON back into a record. Writing builds an
 * ordered object key by key, so the order of the assignments is the order in the file. Reading
 * looks members up by name, so order does not matter there: an absent member keeps the value the
 * record had, and an unknown one is ignored. A Reader collects the first type error with its path,
 * and readInto works on a copy, so a failed read leaves the caller's record as it was. A new field
 * needs a line in both toJson and readInto.
 */
#include "core/save_data_json.h"

#include <limits>
#include <optional>
#include <utility>

namespace sitecrew {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

ordered_json toJson(const PlayerStats& p) {
    ordered_json j = ordered_json::object();
    j["Name"] = p.Name;
    j["Lock"] = p.Lock;
    return j;
}

ordered_json toJson(const Trov_DailyRewardsSaveableData& d) {
    ordered_json rewards = ordered_json::array();
    for (const auto& r : d.rewards) {
        ordered_json e = ordered_json::object();
        e["name"] = r.name;
        e["isClaimed"] = r.isClaimed;
        rewards.push_back(std::move(e));
    }
    ordered_json j = ordered_json::object();
    j["rewards"] = std::move(rewards);
    j["lastRewardClaimTime"] = d.lastRewardClaimTime;
    return j;
}

// Reads one member of an object into `out` when present; a wrong type is an error naming it.
// `path` is the member's place in the file, for messages.
class Reader {
public:
    // The root reader has an empty path, so its members read as "/Coins"; nested readers extend
    // it, as in "/Players/2/Lock".
    explicit Reader(std::string path) : path_(std::move(path)) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    void fail(const std::string& where, const char* expected) {
        // Only the first failure is kept. Later reads still run, but cannot replace the message.
        if (error_.empty()) error_ = where + ": expected " + expected;
    }

    void read(const json& j, const char* name, bool& out) {
        if (auto* v = member(j, name)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                fail(at(name), "true or false");
        }
    }
    // A number with a fraction part in the file, even 3.0, is refused rather than rounded.
    void read(const json& j, const char* name, int& out) {
        if (auto* v = member(j, name)) {
            if (auto n = asInt(*v))
                out = *n;
            else
                fail(at(name), "a whole number");
        }
    }
    void read(const json& j, const char* name, std::string& out) {
        if (auto* v = member(j, name)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                fail(at(name), "a string");
        }
    }
    // Null and absent differ here: null clears the value, while an absent member leaves it alone.
    void read(const json& j, const char* name, std::optional<std::string>& out) {
        if (auto* v = member(j, name)) {
            if (v->is_null())
                out.reset();
            else if (v->is_string())
                out = v->get<std::string>();
            else
                fail(at(name), "a string or null");
        }
    }
    void read(const json& j, const char* name, std::vector<PlayerStats>& out) {
        const json* v = member(j, name);
        if (!v) return;
        if (!v->is_array()) return fail(at(name), "a list");
        // Filled aside and moved into place only after every entry has passed, so the stored list
        // replaces the old one whole and is not merged with it.
        std::vector<PlayerStats> list;
        for (std::size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            Reader inner(at(name) + "/" + std::to_string(i));
            if (!e.is_object()) return fail(inner.path_, "an object");
            // A fresh entry for each element, so one without "Lock" counts as locked and one
            // without "Name" gets an empty name.
            PlayerStats p;
            inner.read(e, "Name", p.Name);
            inner.read(e, "Lock", p.Lock);
            // The inner reader's message already has the full path, so it is passed up unchanged.
            if (inner.failed()) return take(inner);
            list.push_back(std::move(p));
        }
        out = std::move(list);
    }
    void read(const json& j, const char* name, std::optional<Trov_DailyRewardsSaveableData>& out) {
        const json* v = member(j, name);
        if (!v) return;
        if (v->is_null()) return out.reset();
        if (!v->is_object()) return fail(at(name), "an object or null");
        Trov_DailyRewardsSaveableData d;
        Reader inner(at(name));
        // Without a "rewards" member the list stays empty, and that is not an error.
        if (const json* rewards = inner.member(*v, "rewards")) {
            if (!rewards->is_array()) return fail(inner.at("rewards"), "a list");
            for (std::size_t i = 0; i < rewards->size(); ++i) {
                const json& e = (*rewards)[i];
                Reader item(inner.at("rewards") + "/" + std::to_string(i));
                if (!e.is_object()) return fail(item.path_, "an object");
                Trov_DailyRewardSaveableAttributes a;
                item.read(e, "name", a.name);
                item.read(e, "isClaimed", a.isClaimed);
                // Checked before the push, so the first bad reward ends the whole read and the
                // caller's optional is not touched.
                if (item.failed()) return take(item);
                d.rewards.push_back(std::move(a));
            }
        }
        inner.read(*v, "lastRewardClaimTime", d.lastRewardClaimTime);
        if (inner.failed()) return take(inner);
        out = std::move(d);
    }

private:
    // The pointer leads into j itself and is valid only while j lives unchanged. A member holding
    // null is still found, which lets the optional overloads tell it from a missing one.
    const json* member(const json& j, const char* name) const {
        auto it = j.find(name);
        return it == j.end() ? nullptr : &*it;
    }
    std::string at(const char* name) const { return path_ + "/" + name; }
    void take(const Reader& inner) {
        if (error_.empty()) error_ = inner.error_;
    }
    static std::optional<int> asInt(const json& v) {
        // Must come before the signed test, because is_number_integer is also true for unsigned
        // values, and a huge one read as int64 could turn negative. The largest value accepted is
        // 2147483647; 2147483648 gives no result.
        if (v.is_number_unsigned()) {
            const auto n = v.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return {};
            return static_cast<int>(n);
        }
        if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                return {};
            return static_cast<int>(n);
        }
        return {};
    }

    std::string path_;
    // Empty means that nothing has failed; failed() relies on this.
    std::string error_;
};

}  // namespace

ordered_json toJson(const SaveData& r) {
    ordered_json players = ordered_json::array();
    for (const auto& p : r.Players)
        players.push_back(toJson(p));
    ordered_json j = ordered_json::object();
    j["RemoveAds"] = r.RemoveAds;
    j["UnlockLevels"] = r.UnlockLevels;
    j["UnlockModes"] = r.UnlockModes;
    j["UnlockTunnelMode"] = r.UnlockTunnelMode;
    j["UnlockHouseMode"] = r.UnlockHouseMode;
    j["UnlockBridgeMode"] = r.UnlockBridgeMode;
    j["UnlockNewMode"] = r.UnlockNewMode;
    j["UnlockSnowMode"] = r.UnlockSnowMode;
    j["UnlockEverything"] = r.UnlockEverything;
    j["RoadLevel"] = r.RoadLevel;
    j["TunnelLevel"] = r.TunnelLevel;
    j["HouseLevel"] = r.HouseLevel;
    j["BridgeLevel"] = r.BridgeLevel;
    j["RailwayLevel"] = r.RailwayLevel;
    j["SnowLevel"] = r.SnowLevel;
    j["Coins"] = r.Coins;
    j["Players"] = std::move(players);
    // A default-constructed JSON value is null, so the key is written even when there is no hash.
    // The same holds for dailyRewardsData below.
    j["hashOfSaveData"] = r.hashOfSaveData ? ordered_json(*r.hashOfSaveData) : ordered_json();
    j["TotalRoadLevel"] = r.TotalRoadLevel;
    j["TotalTunnelLevel"] = r.TotalTunnelLevel;
    j["TotalHouseLevel"] = r.TotalHouseLevel;
    j["TotalBridgeLevel"] = r.TotalBridgeLevel;
    j["RailwayModeLevel"] = r.RailwayModeLevel;
    j["TotalSnowModeLevel"] = r.TotalSnowModeLevel;
    j["dailyRewardsData"] = r.dailyRewardsData ? toJson(*r.dailyRewardsData) : ordered_json();
    return j;
}

std::string toSaveText(const SaveData& record) {
    // Indents by two spaces and leaves non-ASCII characters unescaped. With the replace handler, a
    // string with invalid UTF-8 is written with replacement characters, where the default handler
    // would throw; such a string does not read back the same.
    return toJson(record).dump(2, ' ', false, ordered_json::error_handler_t::replace);
}

sc::Result<void> readInto(const json& j, SaveData& record) {
    if (!j.is_object()) return sc::Error{"expected a JSON object"};
    // Starting from the caller's record is what gives absent members their values: a file without
    // "SnowLevel" read into a new record leaves it at 1.
    SaveData r = record;
    Reader in("");
    in.read(j, "RemoveAds", r.RemoveAds);
    in.read(j, "UnlockLevels", r.UnlockLevels);
    in.read(j, "UnlockModes", r.UnlockModes);
    in.read(j, "UnlockTunnelMode", r.UnlockTunnelMode);
    in.read(j, "UnlockHouseMode", r.UnlockHouseMode);
    in.read(j, "UnlockBridgeMode", r.UnlockBridgeMode);
    in.read(j, "UnlockNewMode", r.UnlockNewMode);
    in.read(j, "UnlockSnowMode", r.UnlockSnowMode);
    in.read(j, "UnlockEverything", r.UnlockEverything);
    in.read(j, "RoadLevel", r.RoadLevel);
    in.read(j, "TunnelLevel", r.TunnelLevel);
    in.read(j, "HouseLevel", r.HouseLevel);
    in.read(j, "BridgeLevel", r.BridgeLevel);
    in.read(j, "RailwayLevel", r.RailwayLevel);
    in.read(j, "SnowLevel", r.SnowLevel);
    in.read(j, "Coins", r.Coins);
    in.read(j, "Players", r.Players);
    in.read(j, "hashOfSaveData", r.hashOfSaveData);
    in.read(j, "TotalRoadLevel", r.TotalRoadLevel);
    in.read(j, "TotalTunnelLevel", r.TotalTunnelLevel);
    in.read(j, "TotalHouseLevel", r.TotalHouseLevel);
    in.read(j, "TotalBridgeLevel", r.TotalBridgeLevel);
    in.read(j, "RailwayModeLevel", r.RailwayModeLevel);
    in.read(j, "TotalSnowModeLevel", r.TotalSnowModeLevel);
    in.read(j, "dailyRewardsData", r.dailyRewardsData);
    // One check after all the reads is enough, since the reader remembers an earlier failure. The
    // values read up to then are dropped with the copy.
    if (in.failed()) return sc::Error{in.error()};
    record = std::move(r);
    return {};
}

}  // namespace sitecrew

#include "platform/online/ad_settings.h"

#include <nlohmann/json.hpp>

#include "platform/services/log.h"

namespace sc {

namespace {

void warn(Log& log, const std::string& where, const char* key, const char* expected) {
    log.warning("services: " + where + "." + key + ": expected " + expected +
                ", using the default");
}

void readBool(Log& log, const nlohmann::json& s, const std::string& where, const char* key,
              bool& out) {
    auto it = s.find(key);
    if (it == s.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        warn(log, where, key, "a boolean");
}

// A time in seconds, >= 0.
void readSeconds(Log& log, const nlohmann::json& s, const std::string& where, const char* key,
                 float& out) {
    auto it = s.find(key);
    if (it == s.end()) return;
    if (it->is_number() && it->get<double>() >= 0)
        out = it->get<float>();
    else
        warn(log, where, key, "a number of seconds >= 0");
}

// "succeed" / "fail" -> outcome; false when it is neither.
bool outcome(const nlohmann::json& v, bool& out) {
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    if (s == "succeed") {
        out = true;
        return true;
    }
    if (s == "fail") {
        out = false;
        return true;
    }
    return false;
}

}  // namespace

AdFormatSettings readAdFormatSettings(Log& log, const nlohmann::json* section,
                                      const std::string& where, AdFormatSettings d) {
    if (!section) return d;
    if (!section->is_object()) {
        log.warning("services: " + where + ": expected an object, using the defaults");
        return d;
    }
    const nlohmann::json& s = *section;
    if (auto it = s.find("load"); it != s.end()) {
        std::vector<bool> loads;
        bool ok = true;
        if (it->is_array() && !it->empty()) {
            for (const auto& v : *it) {
                bool o = false;
                if (!outcome(v, o)) {
                    ok = false;
                    break;
                }
                loads.push_back(o);
            }
        } else {
            bool o = false;
            ok = outcome(*it, o);
            loads = {o};
        }
        if (ok)
            d.loads = std::move(loads);
        else
            warn(log, where, "load", "\"succeed\", \"fail\" or a non-empty list of them");
    }
    readSeconds(log, s, where, "loadDelay", d.loadDelay);
    readSeconds(log, s, where, "showDelay", d.showDelay);
    readBool(log, s, where, "presents", d.presents);
    readBool(log, s, where, "earnsReward", d.earnsReward);
    readSeconds(log, s, where, "rewardAt", d.rewardAt);
    readBool(log, s, where, "dismisses", d.dismisses);
    readSeconds(log, s, where, "dismissAt", d.dismissAt);
    if (auto it = s.find("clickAt"); it != s.end() && !it->is_null()) {
        float at = 0;
        readSeconds(log, s, where, "clickAt", at);
        if (it->is_number() && it->get<double>() >= 0) d.clickAt = at;
    }
    readSeconds(log, s, where, "returnAfter", d.returnAfter);
    if (auto it = s.find("completion"); it != s.end()) {
        if (it->is_string() && (*it == "completed" || *it == "skipped" || *it == "unknown"))
            d.completion = it->get<std::string>();
        else
            warn(log, where, "completion", "\"completed\", \"skipped\" or \"unknown\"");
    }
    return d;
}

AdInitSettings readAdInitSettings(Log& log, const nlohmann::json* section,
                                  const std::string& where) {
    AdInitSettings d;
    if (!section) return d;
    if (!section->is_object()) {
        log.warning("services: " + where + ": expected an object, using the defaults");
        return d;
    }
    readBool(log, *section, where, "succeeds", d.succeeds);
    readSeconds(log, *section, where, "delay", d.delay);
    return d;
}

AdLoadScript::AdLoadScript(std::vector<bool> outcomes) : outcomes_(std::move(outcomes)) {
    if (outcomes_.empty()) outcomes_.push_back(true);
}

bool AdLoadScript::next() {
    const std::size_t i = asked_ < outcomes_.size() ? asked_ : outcomes_.size() - 1;
    ++asked_;
    return outcomes_[i];
}

}  // namespace sc

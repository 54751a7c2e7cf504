/*
 * Turns sections of the services file into plain settings structs and plays back scripted load
 * outcomes. The readers start from a struct of defaults and pass its values as fallbacks, so an
 * absent key leaves its field as it was. The list of outcomes then feeds an AdLoadScript, which
 * hands out one per load.
 */
#include "platform/online/ad_settings.h"

#include <nlohmann/json.hpp>

#include "platform/online/services_config.h"

namespace sc {

namespace {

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

AdFormatSettings readAdFormatSettings(const ServiceSettings& s, AdFormatSettings d) {
    if (const nlohmann::json* load = s.find("load")) {
        std::vector<bool> loads;
        bool ok = true;
        // An empty list goes to the single-value branch, where it is refused for not being a
        // string. One bad entry refuses the whole list: ["fail", "maybe"] leaves d.loads as it
        // came in, without keeping the first entry.
        if (load->is_array() && !load->empty()) {
            for (const auto& v : *load) {
                bool o = false;
                if (!outcome(v, o)) {
                    ok = false;
                    break;
                }
                loads.push_back(o);
            }
        } else {
            bool o = false;
            ok = outcome(*load, o);
            loads = {o};
        }
        if (ok)
            d.loads = std::move(loads);
        else
            s.warn("load", "\"succeed\", \"fail\" or a non-empty list of them");
    }
    d.loadDelay = s.seconds("loadDelay", d.loadDelay);
    d.showDelay = s.seconds("showDelay", d.showDelay);
    d.presents = s.boolean("presents", d.presents);
    d.earnsReward = s.boolean("earnsReward", d.earnsReward);
    d.rewardAt = s.seconds("rewardAt", d.rewardAt);
    d.dismisses = s.boolean("dismisses", d.dismisses);
    d.dismissAt = s.seconds("dismissAt", d.dismissAt);
    // null is "never", as absent is.
    if (const nlohmann::json* click = s.find("clickAt"); click && !click->is_null())
        if (const float at = s.seconds("clickAt", -1); at >= 0) d.clickAt = at;
    d.returnAfter = s.seconds("returnAfter", d.returnAfter);
    if (const nlohmann::json* c = s.find("completion")) {
        if (c->is_string() && (*c == "completed" || *c == "skipped" || *c == "unknown"))
            d.completion = c->get<std::string>();
        else
            s.warn("completion", "\"completed\", \"skipped\" or \"unknown\"");
    }
    return d;
}

AdInitSettings readAdInitSettings(const ServiceSettings& s) {
    AdInitSettings d;
    d.succeeds = s.boolean("succeeds", d.succeeds);
    d.delay = s.seconds("delay", d.delay);
    return d;
}

AdLoadScript::AdLoadScript(std::vector<bool> outcomes) : outcomes_(std::move(outcomes)) {
    // next() takes the size minus one as its last index, so the list must never be empty; an empty
    // script means success.
    if (outcomes_.empty()) outcomes_.push_back(true);
}

bool AdLoadScript::next() {
    // With fail, fail, succeed the index runs 0, 1, 2 and then stays at 2, while asked_ keeps
    // counting.
    const std::size_t i = asked_ < outcomes_.size() ? asked_ : outcomes_.size() - 1;
    ++asked_;
    return outcomes_[i];
}

}  // namespace sc

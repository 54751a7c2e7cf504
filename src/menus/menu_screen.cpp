/*
 * Stateless helpers that look up the save, the analytics reporter or the input afresh on each
 * call.
 */
#include "menus/menu_screen.h"

#include <string>

#include "ads/analytics_reporter.h"
#include "core/save_data.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/services/application.h"
#include "platform/ui/text.h"

namespace sitecrew {

void ShowCoins(std::span<const sc::Handle<sc::Text>> texts) {
    const SaveData* save = SaveData::Instance.get();
    if (!save) return;
    const std::string shown = std::to_string(save->Coins);
    for (const sc::Handle<sc::Text>& text : texts)
        if (sc::Text* t = text.get()) t->setText(shown);
}

void ReportScreenEvent(std::string_view event, std::string_view value) {
    const std::string name(event);
    AnalyticsReporter::Event(name, name, std::string(value));
}

bool BackKeyHeld(sc::Engine& engine) {
    // The platform is tested first, so Escape on a desktop keyboard does not count as the back
    // key.
    return engine.application().platformName() == "Android" && engine.input().key("Escape");
}

}  // namespace sitecrew

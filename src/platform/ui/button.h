#pragma once
// A push button. onClick is an event list: the calls written in the scene plus listeners added
// by code. A press released over the button clicks it; click() does the same from code.
#include <functional>

#include "platform/data/event_list.h"
#include "platform/ui/selectable.h"

namespace sc {

class Button : public Selectable {
public:
    EventList onClick;

    int addListener(std::function<void()> fn) { return onClick.addListener(std::move(fn)); }
    // The run-time listeners go; the scene-bound calls stay.
    void removeAllListeners() { onClick.removeAllListeners(); }
    // Runs onClick when interactable (see Selectable::isInteractable); true when it ran.
    bool click();
    int clickCount() const { return clicks_; }

protected:
    void onReleased(bool click) override;

private:
    int clicks_ = 0;
};

}  // namespace sc

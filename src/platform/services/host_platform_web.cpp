#include <emscripten.h>

#include "platform/services/host_platform.h"

namespace sc {

namespace {

// The page mounts the data folder on IndexedDB (Module.sitecrewPersistent) before main. One
// flush at a time: a write during a flush asks for one more afterwards, so the last write is
// always stored. node's runner has no such mount and skips this.
// clang-format off
EM_JS(void, flushDataFolder, (), {
    if (!Module["sitecrewPersistent"] || typeof FS === "undefined") return;
    var state = Module["sitecrewFlush"] || (Module["sitecrewFlush"] = {busy: false, again: false});
    if (state.busy) {
        state.again = true;
        return;
    }
    var run = function() {
        state.busy = true;
        state.again = false;
        FS.syncfs(false, function(err) {
            if (err) console.error("sitecrew: saving to the browser's storage failed", err);
            state.busy = false;
            if (state.again) run();
            else if (Module["onPersisted"]) Module["onPersisted"]();
        });
    };
    run();
});
// clang-format on

// clang-format off
EM_JS(void, openInBrowser, (const char* url), {
    if (typeof window !== "undefined") window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

}  // namespace

void persistWrites() {
    flushDataFolder();
}

void openExternalUrl(const std::string& url) {
    openInBrowser(url.c_str());
}

}  // namespace sc

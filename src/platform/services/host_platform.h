#pragma once
// The host the game runs on, where it differs: what a file write needs beyond the file system
// to last, and what opening a link means. The desktop needs nothing for either (its files are
// on disk; links are only recorded). In the browser (host_platform_web.cpp) the data folder is
// a copy in memory of an IndexedDB store, so every write is followed by a flush of that store,
// and a link opens in a new tab. One of the two sources is built, chosen by the tool chain.
#include <string>

namespace sc {

// After a file was written or replaced: make it survive a reload of the page.
void persistWrites();
// Opens `url` outside the game where the platform can (a new browser tab).
void openExternalUrl(const std::string& url);

}  // namespace sc

/*
 * Turns resource names given by the game into files under the content folder's "resources"
 * directory, and keeps the device values and opened addresses the game can query or change. Text
 * and image lookups share one search that differs only in the extensions it tries; it checks the
 * name first, then where the file really lies. Failures come back as nullopt with a warning, and
 * the log and trace pointers may be null.
 */
#include "platform/services/application.h"

#include <initializer_list>
#include <system_error>

#include "platform/services/file_io.h"
#include "platform/services/host_platform.h"
#include "platform/services/log.h"
#include "platform/services/trace.h"

namespace sc {

namespace fs = std::filesystem;

namespace {

// Compares path text only, so both arguments must already be canonical. With root /c/resources,
// /c/resources/a.txt gives "a.txt" and passes; /c/other gives "../other" and fails, as does the
// root itself, which gives ".".
bool isInside(const fs::path& root, const fs::path& p) {
    const fs::path rel = p.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// content/resources/<path>, trying `extensions` appended when the path has none. Refuses, with
// a warning, anything that would read outside the resources folder.
std::optional<fs::path> findResource(const fs::path& contentDir, const std::string& path,
                                     std::initializer_list<const char*> extensions, Log* log) {
    auto warn = [log](const std::string& text) {
        if (log) log->warning(text);
    };
    const fs::path relative(path);
    if (path.empty() || relative.is_absolute() || relative.has_root_path()) {
        warn("Refused resource path \"" + path + "\": not a path inside the resources folder");
        return std::nullopt;
    }
    // Whole components are compared: "a..b" passes, while "a/../b" is refused even though it would
    // stay inside.
    for (const auto& part : relative) {
        if (part == "..") {
            warn("Refused resource path \"" + path + "\": it leaves the resources folder");
            return std::nullopt;
        }
    }

    const fs::path root = contentDir / "resources";
    // The name as written goes first, so a file "intro" wins over "intro.txt". A name like
    // "level.1" already counts as having an extension and gets none appended.
    std::vector<fs::path> candidates{relative};
    if (!relative.has_extension()) {
        for (const char* ext : extensions) {
            fs::path withExt = relative;
            withExt += ext;
            candidates.push_back(std::move(withExt));
        }
    }
    std::error_code ec;
    // A failure here yields an empty path. Later calls overwrite ec, so the realRoot.empty() test
    // below is what catches it.
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    for (const auto& candidate : candidates) {
        const fs::path full = root / candidate;
        if (!fs::is_regular_file(full, ec)) continue;
        // A symbolic link inside the folder may still point out of it.
        const fs::path real = fs::weakly_canonical(full, ec);
        if (ec || realRoot.empty() || !isInside(realRoot, real)) {
            warn("Refused resource path \"" + path + "\": it leads out of the resources folder");
            return std::nullopt;
        }
        return full;
    }
    warn("Resource not found: " + path);
    return std::nullopt;
}

}  // namespace

// The log and trace are borrowed and must outlive this object.
Application::Application(fs::path contentDir, fs::path dataDir, DeviceProfile device, Log* log,
                         Trace* trace)
    : content_(std::move(contentDir)),
      data_(std::move(dataDir)),
      device_(std::move(device)),
      log_(log),
      trace_(trace) {}

std::optional<fs::path> Application::resolveResource(const std::string& path) const {
    return findResource(content_, path, {".txt", ".json", ".xml"}, log_);
}

std::optional<std::string> Application::loadTextResource(const std::string& path) const {
    const auto full = resolveResource(path);
    // The search has already warned, so only a failed read is logged below.
    if (!full) return std::nullopt;
    auto text = readTextFile(*full);
    if (!text && log_) log_->warning("Cannot read resource " + path + " (" + full->string() + ")");
    return text;
}

std::optional<fs::path> Application::imageResourcePath(const std::string& path) const {
    return findResource(content_, path, {".png"}, log_);
}

void Application::openURL(const std::string& url) {
    opened_.push_back(url);
    if (trace_) trace_->write("open_url", {{"url", url}});
    openExternalUrl(url);
}

void Application::setInternetReachability(Reachability r) {
    device_.reachability = r;
    if (trace_) trace_->write("reachability", {{"value", toString(r)}});
}

void Application::setScreenSize(int w, int h) {
    device_.screenWidth = w;
    device_.screenHeight = h;
}

}  // namespace sc

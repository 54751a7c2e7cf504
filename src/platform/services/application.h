#pragma once
// The application as the game sees it: data folder, resources by path, addresses opened, quit,
// platform queries. Resources are read only from inside the content's resources folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/device_profile.h"

namespace sc {

class Log;
class Trace;

class Application {
public:
    Application(std::filesystem::path contentDir, std::filesystem::path dataDir,
                DeviceProfile device, Log* log, Trace* trace);

    const std::filesystem::path& contentPath() const { return content_; }
    const std::filesystem::path& persistentDataPath() const { return data_; }

    // Text of content/resources/<path> (".txt", ".json", ".xml" tried when no extension given);
    // nullopt, with a warning, when absent or when the path leaves the resources folder.
    std::optional<std::string> loadTextResource(const std::string& path) const;
    // Full path of an image resource (png), nullopt as above.
    std::optional<std::filesystem::path> imageResourcePath(const std::string& path) const;

    void openURL(const std::string& url);  // recorded and traced, never launched headless
    const std::vector<std::string>& openedURLs() const { return opened_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    const DeviceProfile& device() const { return device_; }
    Reachability internetReachability() const { return device_.reachability; }
    void setInternetReachability(Reachability r);  // traced
    std::string platformName() const { return device_.platform; }
    int screenWidth() const { return device_.screenWidth; }
    int screenHeight() const { return device_.screenHeight; }
    void setScreenSize(int w, int h);
    int systemMemoryMB() const { return device_.memoryMB; }

    // Sleep time-out: -1 means never sleep, -2 the system setting.
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int v) { sleepTimeout_ = v; }
    const std::string& identifier() const { return packageId_; }
    void setIdentifier(std::string id) { packageId_ = std::move(id); }

private:
    std::optional<std::filesystem::path> resolveResource(const std::string& path) const;

    std::filesystem::path content_, data_;
    DeviceProfile device_;
    Log* log_;
    Trace* trace_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
    int sleepTimeout_ = -2;
    std::string packageId_ = "com.sitecrew.game";
};

}  // namespace sc

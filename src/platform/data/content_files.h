#pragma once
// Where scene, prefab and level files are read from: paths are relative to the content folder
// ("scenes/Demo.json", "prefabs/Crate.json", "levels/road/01.json"). A path that is absolute,
// empty, uses backslashes or contains a ".." segment is refused, so a file can never reach
// outside the content folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/result.h"

namespace sc {

// True for a path the content folder may serve (relative, no "..", no empty segments).
bool isSafeContentPath(std::string_view path);

class ContentFiles {
public:
    ContentFiles();
    virtual ~ContentFiles();
    ContentFiles(const ContentFiles&) = delete;
    ContentFiles& operator=(const ContentFiles&) = delete;

    // The file's text. Errors (naming the file): refused path, missing or unreadable file.
    // The returned string keeps spare capacity so a JSON parser can read it without a copy.
    virtual Result<std::string> read(std::string_view path) const = 0;
    virtual bool exists(std::string_view path) const = 0;
    // How error messages name the file ("content/scenes/Demo.json").
    virtual std::string label(std::string_view path) const = 0;
    // Bumped whenever the files may have changed; caches of parsed files compare it.
    std::uint64_t version() const { return version_; }

    // Parsed files kept for this content (prefabs, includes); owned by the scene loader.
    struct Cache {
        virtual ~Cache() = default;
    };
    Cache* cache() const { return cache_.get(); }
    void setCache(std::unique_ptr<Cache> cache) const { cache_ = std::move(cache); }
    void dropCache() const { cache_.reset(); }

protected:
    void changed() { ++version_; }

private:
    std::uint64_t version_ = 0;
    mutable std::unique_ptr<Cache> cache_;
};

// Files under a folder on disk.
class DirectoryContent : public ContentFiles {
public:
    explicit DirectoryContent(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    Result<std::string> read(std::string_view path) const override;
    bool exists(std::string_view path) const override;
    std::string label(std::string_view path) const override;
    // Files on disk changed (an editor saved): forget parsed copies.
    void refresh() { changed(); }

private:
    std::filesystem::path root_;
};

// Files held in memory (tests, benchmarks, generated content). Labels read "<prefix>/<path>".
class MemoryContent : public ContentFiles {
public:
    explicit MemoryContent(std::string labelPrefix = "content");

    void add(std::string path, std::string text);
    void remove(std::string_view path);

    Result<std::string> read(std::string_view path) const override;
    bool exists(std::string_view path) const override;
    std::string label(std::string_view path) const override;

private:
    std::string prefix_;
    std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace sc

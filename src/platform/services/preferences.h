#pragma once
// Stored preferences: integers by key, persisted as JSON in the data folder.
// A damaged file reads as empty with a warning, and is kept beside as "<file>.rejected" before
// the next save replaces it, so nothing is lost beyond recovery.
#include <filesystem>
#include <map>
#include <string>

namespace sc {

class Log;
class Trace;

class Preferences {
public:
    // Reads `file` if it exists. `log` and `trace` may be null.
    Preferences(std::filesystem::path file, Log* log, Trace* trace);

    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);  // traced as "preference"
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();
    // Writes the file when something changed since the last save (atomically).
    void save();
    const std::map<std::string, int>& all() const { return values_; }

private:
    std::filesystem::path file_;
    Log* log_;
    Trace* trace_;
    std::map<std::string, int> values_;
    bool dirty_ = false;
    bool keepRejected_ = false;
};

}  // namespace sc

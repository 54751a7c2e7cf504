/*
 * Serves content files by relative path from a folder or from memory, behind one path check that
 * both sources apply before they look anything up. Failures come back as messages built with
 * label(), so they name the file as the source knows it. Text from either source carries spare
 * capacity for the parser.
 */
#include "platform/data/content_files.h"

#include <fstream>
#include <system_error>

namespace sc {

namespace {
// Spare bytes after the text: the JSON parser reads ahead and can then use the string as is.
constexpr std::size_t kParsePadding = 64;

// The reserve comes first because assign() keeps a larger capacity: 1000 bytes of text end up with
// room for at least 1064.
std::string padded(std::string_view text) {
    std::string out;
    out.reserve(text.size() + kParsePadding);
    out.assign(text);
    return out;
}
}  // namespace

// Accepts relative paths with forward slashes, such as "levels/one.json". Empty, "." and ".."
// segments are refused, so a path cannot climb out of the root by its text.
bool isSafeContentPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The test is <= so that a trailing slash still yields a last, empty segment: in "levels/" the
    // slash is at 6, start becomes 7, equal to the size, and the path is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

ContentFiles::ContentFiles() = default;
ContentFiles::~ContentFiles() = default;

// --- DirectoryContent ----------------------------------------------------------------------------

DirectoryContent::DirectoryContent(std::filesystem::path root) : root_(std::move(root)) {}

std::string DirectoryContent::label(std::string_view path) const {
    return (root_ / std::filesystem::path(path)).generic_string();
}

bool DirectoryContent::exists(std::string_view path) const {
    if (!isSafeContentPath(path)) return false;
    // With an error code a failed lookup answers false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / std::filesystem::path(path), ec);
}

Result<std::string> DirectoryContent::read(std::string_view path) const {
    if (!isSafeContentPath(path))
        return Error{std::string(path) + ": refused: not a path inside the content folder"};
    std::filesystem::path full = root_ / std::filesystem::path(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) return Error{label(path) + ": no such file"};
    // Binary mode keeps the bytes as stored, so the size measured below matches what is read.
    std::ifstream in(full, std::ios::binary);
    if (!in) return Error{label(path) + ": cannot be opened"};
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // A failed tellg() gives -1, which must be caught before the cast makes it a huge size.
    if (size < 0) return Error{label(path) + ": cannot be read"};
    std::string text;
    // Reserving before resize() leaves the padding behind the text, as resize() within the
    // capacity does not reallocate.
    text.reserve(static_cast<std::size_t>(size) + kParsePadding);
    text.resize(static_cast<std::size_t>(size));
    if (!in.read(text.data(), size)) return Error{label(path) + ": cannot be read"};
    return text;
}

// --- MemoryContent -------------------------------------------------------------------------------

MemoryContent::MemoryContent(std::string labelPrefix) : prefix_(std::move(labelPrefix)) {}

void MemoryContent::add(std::string path, std::string text) {
    // A path already present has its text replaced.
    files_.insert_or_assign(std::move(path), std::move(text));
    changed();
}

void MemoryContent::remove(std::string_view path) {
    auto it = files_.find(path);
    // Removing an unknown path changes nothing, so changed() is not called.
    if (it == files_.end()) return;
    files_.erase(it);
    changed();
}

std::string MemoryContent::label(std::string_view path) const {
    if (prefix_.empty()) return std::string(path);
    return prefix_ + "/" + std::string(path);
}

bool MemoryContent::exists(std::string_view path) const {
    return isSafeContentPath(path) && files_.find(path) != files_.end();
}

Result<std::string> MemoryContent::read(std::string_view path) const {
    if (!isSafeContentPath(path))
        return Error{std::string(path) + ": refused: not a path inside the content folder"};
    auto it = files_.find(path);
    if (it == files_.end()) return Error{label(path) + ": no such file"};
    return padded(it->second);
}

}  // namespace sc

#include "platform/services/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/services/host_platform.h"

namespace sc {

namespace fs = std::filesystem;

std::optional<std::string> readTextFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

namespace {

std::string describe(const std::string& what, const fs::path& path, int err) {
    return "Cannot " + what + " " + path.string() + ": " + std::strerror(err);
}

bool writeAll(int fd, std::string_view contents) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable. Some file systems refuse fsync on a folder: best effort.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Result<void> writeFileAtomic(const fs::path& path, std::string_view contents,
                             FolderSync folderSync) {
    if (path.empty() || !path.has_filename()) {
        return Error{"Cannot write a file without a name: '" + path.string() + "'"};
    }
    const fs::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            return Error{"Cannot create folder " + folder.string() + ": " + ec.message()};
        }
    }

    fs::path tmp = path;
    tmp += ".tmp";
    // O_TRUNC: a .tmp left over from an earlier crash is simply replaced.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Error{describe("write", tmp, errno)};
    if (!writeAll(fd, contents)) {
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return Error{describe("write", tmp, err)};
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return Error{describe("sync", tmp, err)};
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return Error{describe("close", tmp, err)};
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return Error{"Cannot replace " + path.string() + " with " + tmp.string() + ": " +
                     std::strerror(err)};
    }
    if (folderSync == FolderSync::Sync) syncFolder(folder);
    persistWrites();
    return {};
}

}  // namespace sc

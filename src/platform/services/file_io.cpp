#include "platform/services/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/services/host_platform.h"

namespace sc {

namespace fs = std::filesystem;

namespace {

std::string describe(const std::string& what, const fs::path& path, int err) {
    return "Cannot " + what + " " + path.string() + ": " + std::strerror(err);
}

// Closes on every return path; close itself is not retried on EINTR (Linux has closed it).
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now, for the error it may report.
    int close() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, std::string_view contents) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    // write() may take only part of the data, so the loop goes on from the first unwritten byte;
    // EINTR means a signal came before any was written. On failure errno is left for the caller.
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

bool syncRetrying(int fd) {
    int r;
    do {
        r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    return r == 0;
}

// Makes the rename itself durable. Some file systems refuse fsync on a folder: best effort.
void syncFolder(const fs::path& folder) {
    Fd fd(openRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) syncRetrying(fd.get());
}

// "<target>.tmp." + pid + "." + n, created exclusively: O_EXCL refuses any name that is there,
// a link included, so a planted link's target is never written.
int createTemporary(const fs::path& target, fs::path& tmp) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = target;
        tmp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(serial++);
        const int fd =
            openRetrying(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes `contents` to a fresh temporary file beside `target`, synced and closed. On failure
// the temporary file is gone and the message says why.
Result<fs::path> writeTemporary(const fs::path& target, std::string_view contents) {
    fs::path tmp;
    Fd fd(createTemporary(target, tmp));
    if (fd.get() < 0) return Error{describe("write", tmp, errno)};
    const char* failed = nullptr;
    if (!writeAll(fd.get(), contents))
        failed = "write";
    else if (!syncRetrying(fd.get()))
        failed = "sync";
    else if (fd.close() != 0)
        failed = "close";
    if (failed) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return Error{describe(failed, tmp, err)};
    }
    return tmp;
}

// A name the temporary files of `target` had: "<name>.tmp" (older versions) or
// "<name>.tmp.<pid>.<n>"; the pid is returned for the second (0 for the first).
std::optional<long> temporaryOf(const std::string& name, const std::string& target) {
    const std::string prefix = target + ".tmp";
    if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    if (name.size() == prefix.size()) return 0;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dot = rest.find('.', 1);
    if (rest[0] != '.' || dot == std::string::npos || dot == 1) return std::nullopt;
    long pid = 0;
    for (std::size_t i = 1; i < dot; ++i) {
        if (rest[i] < '0' || rest[i] > '9' || pid > 1000000000) return std::nullopt;
        pid = pid * 10 + (rest[i] - '0');
    }
    return pid > 0 ? std::optional<long>(pid) : std::nullopt;
}

// Removes the temporary files of `target` that a crash left: regular files we own whose
// process has gone. Another live process's file is left alone.
void removeStaleTemporaries(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string name = target.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const auto pid = temporaryOf(entry, name);
        if (!pid || *pid == ::getpid()) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        if (*pid != 0 && (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH)) continue;
        ::unlink(it->path().c_str());
    }
}

Result<void> makeParent(const fs::path& path) {
    if (path.empty() || !path.has_filename())
        return Error{"Cannot write a file without a name: '" + path.string() + "'"};
    const fs::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return Error{"Cannot create folder " + folder.string() + ": " + ec.message()};
    }
    return {};
}

std::optional<std::string> readAll(const fs::path& path) {
    Fd fd(openRetrying(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) return text;
        text.append(buf, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::optional<std::string> readTextFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;  // a pipe would block the open
    return readAll(path);
}

Result<std::string> readTextFileUpTo(const fs::path& path, std::size_t maxBytes) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!ec && size > maxBytes) return Error{"larger than " + std::to_string(maxBytes) + " bytes"};
    auto text = readTextFile(path);
    if (!text) return Error{"cannot read the file"};
    // It may have grown since.
    if (text->size() > maxBytes) return Error{"larger than " + std::to_string(maxBytes) + " bytes"};
    return std::move(*text);
}

Result<void> writeFileAtomic(const fs::path& path, std::string_view contents,
                             FolderSync folderSync) {
    if (auto made = makeParent(path); !made) return made;
    auto tmp = writeTemporary(path, contents);
    if (!tmp) return Error{tmp.error()};
    if (::rename(tmp->c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp->c_str());
        return Error{"Cannot replace " + path.string() + " with " + tmp->string() + ": " +
                     std::strerror(err)};
    }
    if (folderSync == FolderSync::Sync) syncFolder(path.parent_path());
    removeStaleTemporaries(path);
    persistWrites();
    return {};
}

Result<void> copyFileToNew(const fs::path& from, const fs::path& to) {
    errno = 0;
    auto text = readAll(from);
    if (!text) return Error{describe("read", from, errno ? errno : EINVAL)};
    if (auto made = makeParent(to); !made) return made;
    auto tmp = writeTemporary(to, *text);
    if (!tmp) return Error{tmp.error()};
    // link() never replaces what is there: the copy appears whole, under its name, or not.
    if (::link(tmp->c_str(), to.c_str()) == 0) {
        ::unlink(tmp->c_str());
    } else {
        int err = errno;
        // A file system without hard links: a rename when the name is free.
        std::error_code ec;
        if (err != EEXIST && !fs::exists(fs::symlink_status(to, ec)) && !ec &&
            ::rename(tmp->c_str(), to.c_str()) == 0)
            err = 0;
        if (err != 0) {
            ::unlink(tmp->c_str());
            return Error{describe("create", to, err)};
        }
    }
    syncFolder(to.parent_path());
    persistWrites();
    return {};
}

fs::path freeNameBeside(const fs::path& path, std::string_view suffix) {
    fs::path candidate = path;
    candidate += std::string(suffix);
    std::error_code ec;  // a name that cannot be looked at is taken too
    for (int n = 2;
         n < 1000 && fs::symlink_status(candidate, ec).type() != fs::file_type::not_found; ++n) {
        candidate = path;
        candidate += std::string(suffix) + "." + std::to_string(n);
    }
    return candidate;
}

}  // namespace sc

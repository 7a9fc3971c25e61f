// Files.cpp: whole-file reads, the atomic replace, and the small file operations around them.
#include "platform/services/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/services/Debug.h"

namespace Platform {
namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

void LogFailure(std::string_view what, const std::string& path, const std::string& reason) {
    Debug::LogError("[Files] " + std::string(what) + " " + path + ": " + reason);
}

// Parent folder of `path` ("." for a bare name), for the fsync that makes a rename durable.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

int CloseKeepingErrno(int fd) {
    const int saved = errno;
    const int rc = ::close(fd);
    errno = saved;
    return rc;
}

}  // namespace

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    // O_NONBLOCK: opening a FIFO (or a device) for reading would otherwise wait for a writer
    // forever, and the program with it. Nothing but a regular file is read, so the flag never
    // changes how the read itself behaves.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) LogFailure("Could not open", path, Reason(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        LogFailure("Could not read", path, Reason(error));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        LogFailure("Could not read", path,
                   S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
        return std::nullopt;
    }
    std::string out;
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            LogFailure("Could not read", path, Reason(error));
            return std::nullopt;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool Files::WriteAllTextAtomic(const std::string& path, std::string_view content) {
    static std::atomic<unsigned> counter{0};
    const std::string temp =
        TemporaryPathFor(path, ::getpid(), counter.fetch_add(1, std::memory_order_relaxed));

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogFailure("Could not create", temp, Reason(errno));
        return false;
    }
    auto fail = [&](std::string_view what, int error) {
        ::unlink(temp.c_str());
        LogFailure(what, path, Reason(error));
        return false;
    };
    if (!WriteAll(fd, content)) {
        const int error = errno;
        CloseKeepingErrno(fd);
        return fail("Could not write", error);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        CloseKeepingErrno(fd);
        return fail("Could not flush", error);
    }
    // close can report a deferred write error (network file systems); the data is not safe then.
    if (::close(fd) != 0) return fail("Could not close", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("Could not replace", errno);

    // The new name is only durable once the folder's entry is on disk. Failing here does not
    // undo the write (the file is complete under its name), so it is a warning.
    const std::string folder = FolderOf(path);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) {
        Debug::LogWarning("[Files] Could not flush folder " + folder + ": " + Reason(errno));
    }
    if (dir >= 0) ::close(dir);
    return true;
}

std::string Files::TemporaryPathFor(const std::string& path, int pid, unsigned n) {
    return path + ".tmp-" + std::to_string(pid) + "-" + std::to_string(n);
}

std::vector<std::string> Files::RemoveStaleTemporaries(const std::string& path) {
    std::vector<std::string> removed;
    const std::string folder = FolderOf(path);
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp-";
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // Exactly "<pid>-<n>" after the prefix: anything else is not one of ours.
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const size_t dash = rest.find('-');
        auto digits = [](std::string_view s) {
            return !s.empty() && s.size() <= 10 &&
                   std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) ||
            !digits(rest.substr(dash + 1)))
            continue;
        const long long pid = std::stoll(std::string(rest.substr(0, dash)));
        // A live writer's file is its own business; ours (a process that had our id before)
        // and a dead process's are stale, since this process has written nothing yet.
        const bool ours = pid == ::getpid();
        const bool writerGone = pid > 0 && pid <= INT32_MAX &&
                                ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        if (!ours && !writerGone) continue;
        struct stat st {};
        const std::string full = it->path().string();
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(full.c_str()) == 0) {
            removed.push_back(full);
        } else if (errno != ENOENT) {
            LogFailure("Could not delete", full, Reason(errno));
        }
    }
    return removed;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool Files::IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Files::Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    LogFailure("Could not delete", path, Reason(errno));
    return false;
}

bool Files::Move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    LogFailure("Could not move", from, std::string("to ") + to + ": " + Reason(errno));
    return false;
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (std::filesystem::is_directory(path)) return true;
    LogFailure("Could not create folder", path, ec ? ec.message() : "a file is in the way");
    return false;
}

std::string Files::Join(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && out.back() != '/') out.push_back('/');
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    out.append(name);
    return out;
}

}  // namespace Platform

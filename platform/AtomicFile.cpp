#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace ostrel::platform {
namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

int writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a directory; the rename itself has happened.
    return (rc == EINVAL || rc == EROFS) ? 0 : rc;
}

std::string uniqueTempName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u-%lx", static_cast<long>(::getpid()),
                  counter.fetch_add(1), static_cast<unsigned long>(ts.tv_nsec));
    return path + suffix;
}

} // namespace

int writeFileAtomically(const std::string& path, const void* data, std::size_t size, AtomicWrite how,
                        unsigned mode) {
    if (path.empty() || path.back() == '/')
        return EINVAL;
    if (size > 0 && !data)
        return EINVAL;
    const std::string folder = folderOf(path);

    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = uniqueTempName(path);
        // open() applies the umask itself; no process-wide umask juggling in a host process.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;

    int rc = writeAll(fd, data, size);
    if (rc == 0 && ::fsync(fd) != 0)
        rc = errno;
    if (::close(fd) != 0 && rc == 0)
        rc = errno;

    if (rc == 0) {
        if (how == AtomicWrite::replace) {
            if (::rename(temp.c_str(), path.c_str()) != 0)
                rc = errno;
        } else {
            // link() fails on an existing name, so a file that appeared meanwhile survives.
            if (::link(temp.c_str(), path.c_str()) != 0)
                rc = errno;
            ::unlink(temp.c_str());
        }
    }
    if (rc != 0) {
        ::unlink(temp.c_str());
        return rc;
    }
    return syncFolder(folder);
}

int readWholeFile(const std::string& path, std::string& out, std::size_t limit) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno;
    struct stat st {};
    int rc = 0;
    if (::fstat(fd, &st) != 0)
        rc = errno;
    else if (S_ISDIR(st.st_mode))
        rc = EISDIR;
    else if (!S_ISREG(st.st_mode))
        rc = EINVAL;
    else if (static_cast<unsigned long long>(st.st_size) > limit)
        rc = EFBIG;
    if (rc == 0) {
        // Read to the end (the file may have grown), never past the limit.
        std::size_t got = 0;
        out.resize(static_cast<std::size_t>(st.st_size) + 1);
        for (;;) {
            if (got == out.size()) {
                if (out.size() > limit) {
                    rc = EFBIG;
                    break;
                }
                out.resize(out.size() + 4096 > limit + 1 ? limit + 1 : out.size() + 4096);
            }
            const ssize_t n = ::read(fd, &out[got], out.size() - got);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                rc = errno;
                break;
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        out.resize(rc == 0 ? got : 0);
    }
    ::close(fd);
    return rc;
}

} // namespace ostrel::platform

#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace ostrel::platform {
namespace {

// As many links as the kernel follows in one path before it answers ELOOP.
constexpr int kMaxLinks = 40;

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

WriteTargetKind kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return WriteTargetKind::regular;
    if (S_ISDIR(mode))
        return WriteTargetKind::directory;
    if (S_ISCHR(mode))
        return WriteTargetKind::characterDevice;
    return WriteTargetKind::notAFile;
}

int readLink(const std::string& path, std::size_t sizeHint, std::string& text) {
    std::vector<char> buffer(sizeHint > 0 ? sizeHint + 1 : 256);
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return errno;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            text.assign(buffer.data(), static_cast<std::size_t>(n));
            return text.empty() ? ENOENT : 0;
        }
        buffer.resize(buffer.size() * 2); // the link grew meanwhile
    }
}

// Opens without blocking (a FIFO would wait for its other end, a device for a line or carrier;
// a regular file ignores the flag) and looks at what was opened. Answers the descriptor with
// `rc` 0 or fstat's errno, or -1 with open's errno in `rc`.
int openAndLook(const std::string& path, int access, struct stat& st, int& rc) {
    const int fd = ::open(path.c_str(), access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        rc = errno;
        return -1;
    }
    rc = ::fstat(fd, &st) == 0 ? 0 : errno;
    return fd;
}

// The temporary file beside `target`, filled, synced and renamed (or linked) onto it.
int writeBeside(const std::string& target, const FileFiller& fill, AtomicWrite how, unsigned mode) {
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = uniqueTempName(target);
        // open() applies the umask itself; no process-wide umask juggling in a host process.
        fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;

    int rc = fill(fd);
    if (rc == 0 && ::fsync(fd) != 0)
        rc = errno;
    if (::close(fd) != 0 && rc == 0)
        rc = errno;

    if (rc == 0) {
        if (how == AtomicWrite::replace) {
            if (::rename(temp.c_str(), target.c_str()) != 0)
                rc = errno;
        } else {
            // link() fails on an existing name, so a file that appeared meanwhile survives.
            if (::link(temp.c_str(), target.c_str()) != 0)
                rc = errno;
            ::unlink(temp.c_str());
        }
    }
    if (rc != 0) {
        ::unlink(temp.c_str());
        return rc;
    }
    return syncFolder(folderOf(target));
}

// A device cannot be replaced and may not seek: the filler writes a scratch file, which is then
// copied into the device.
int writeIntoDevice(const std::string& path, const FileFiller& fill) {
    struct stat st {};
    int rc = 0;
    const int fd = openAndLook(path, O_WRONLY, st, rc);
    if (fd < 0)
        return rc;
    if (rc == 0 && !S_ISCHR(st.st_mode))
        rc = kErrorNotAFile; // swapped for something else since it was looked at
    else if (rc == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        rc = errno;

    FILE* scratch = rc == 0 ? std::tmpfile() : nullptr;
    if (rc == 0 && !scratch)
        rc = errno;
    if (rc == 0)
        rc = fill(fileno(scratch));
    if (rc == 0 && ::lseek(fileno(scratch), 0, SEEK_SET) != 0)
        rc = errno;
    char buffer[65536];
    while (rc == 0) {
        const ssize_t n = ::read(fileno(scratch), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            rc = n < 0 ? errno : 0;
            break;
        }
        rc = writeAll(fd, buffer, static_cast<std::size_t>(n));
    }
    if (scratch)
        std::fclose(scratch);
    if (::close(fd) != 0 && rc == 0)
        rc = errno;
    return rc;
}

} // namespace

int findWriteTarget(const std::string& path, WriteTarget& target) {
    target = WriteTarget{};
    // Something that exists and is no regular file is met where it is: the kernel follows the
    // links, including those of /proc that name no path (/dev/stdout on a pipe).
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        target = {path, kindOf(st.st_mode)};
        return 0;
    }
    // A regular file or nothing: follow the links by name to the one that is created or replaced.
    std::string current = path;
    for (int links = 0;; ++links) {
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return errno;
            target = {current, WriteTargetKind::missing};
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = {current, kindOf(st.st_mode)};
            return 0;
        }
        if (links == kMaxLinks)
            return ELOOP;
        std::string text;
        if (const int rc = readLink(current, static_cast<std::size_t>(st.st_size), text))
            return rc;
        current = text[0] == '/' ? text : folderOf(current) + "/" + text;
    }
}

int writeFileAtomically(const std::string& path, const FileFiller& fill, AtomicWrite how, unsigned mode) {
    if (path.empty() || path.back() == '/' || !fill)
        return EINVAL;
    WriteTarget target;
    if (const int rc = findWriteTarget(path, target))
        return rc;
    switch (target.kind) {
        case WriteTargetKind::directory: return EISDIR;
        case WriteTargetKind::notAFile: return kErrorNotAFile;
        case WriteTargetKind::characterDevice:
            return how == AtomicWrite::createNew ? EEXIST : writeIntoDevice(target.path, fill);
        case WriteTargetKind::regular:
            if (how == AtomicWrite::createNew)
                return EEXIST;
            break;
        case WriteTargetKind::missing: break;
    }
    return writeBeside(target.path, fill, how, mode);
}

int writeFileAtomically(const std::string& path, const void* data, std::size_t size, AtomicWrite how,
                        unsigned mode) {
    if (size > 0 && !data)
        return EINVAL;
    return writeFileAtomically(
        path, [data, size](int fd) { return writeAll(fd, data, size); }, how, mode);
}

std::string writeErrorText(int error) {
    if (error == kErrorNotAFile)
        return "not a regular file (a FIFO, socket or block device); nothing written";
    return std::strerror(error);
}

int readWholeFile(const std::string& path, std::string& out, std::size_t limit) {
    out.clear();
    struct stat st {};
    int rc = 0;
    const int fd = openAndLook(path, O_RDONLY, st, rc);
    if (fd < 0)
        return rc;
    if (rc == 0 && S_ISDIR(st.st_mode))
        rc = EISDIR;
    else if (rc == 0 && !S_ISREG(st.st_mode))
        rc = EINVAL;
    else if (rc == 0 && static_cast<unsigned long long>(st.st_size) > limit)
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

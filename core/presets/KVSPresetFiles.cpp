/*
 * Opens, reads and writes preset files by full path, and checks names and extensions. Reads go
 * through a non-blocking read-only descriptor turned into a stdio stream; writes go through the
 * platform's atomic file write.
 */
#include "core/presets/KVSPresetFiles.h"

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"

bool splitPath(const char* path, char* namePart, char* folderPart) {
    namePart[0] = '\0';
    folderPart[0] = '\0';
    if (!path)
        return false;
    const char* slash = std::strrchr(path, '/');
    // The folder part keeps the slash: "a/b.kvs" gives folder "a/" and name "b.kvs". Each part
    // must leave room for its terminator.
    const size_t folderLength = slash ? size_t(slash - path + 1) : 0;
    const size_t nameLength = std::strlen(path) - folderLength;
    if (folderLength >= size_t(kPathPartSize) || nameLength >= size_t(kPathPartSize))
        return false;
    std::memcpy(folderPart, path, folderLength);
    folderPart[folderLength] = '\0';
    std::memcpy(namePart, path + folderLength, nameLength);
    namePart[nameLength] = '\0';
    return true;
}

int openPresetFile(const char* path, FILE** file) {
    *file = nullptr;
    if (!path || !path[0])
        return -1;
    // Non-blocking, so a FIFO named like a preset cannot hang the host waiting for a writer.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat info;
    FILE* f = nullptr;
    // The size limit lets the size be answered as an int; when fdopen fails the descriptor still
    // belongs to this function and is closed here.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > 0x7FFFFFFF ||
        !(f = fdopen(fd, "rb"))) {
        ::close(fd);
        return -1;
    }
    *file = f;
    return int(info.st_size);
}

int readPresetBytes(FILE* file, void* buffer, int count) {
    if (!file || count <= 0)
        return 0;
    // A short count means end of file or a read error; the answer alone does not tell them apart.
    return int(std::fread(buffer, 1, size_t(count), file));
}

void closePresetFile(FILE* file) {
    if (file)
        std::fclose(file);
}

bool writePresetFile(const char* path, const void* data, int size) {
    if (!path || !path[0] || !data || size <= 0)
        return false;
    return ostrel::platform::writeFileAtomically(path, data, size_t(size)) == 0;
}

void forceFileExtension(char* path, int capacity, const char* extension) {
    if (!path || capacity <= 0)
        return;
    if (!extension) {
        if (char* dot = std::strrchr(path, '.'))
            *dot = '\0';
        return;
    }
    char suffix[kMaxExtensionLength + 2] = ".";
    std::strncat(suffix, extension, kMaxExtensionLength);
    const size_t suffixLength = std::strlen(suffix);
    size_t length = std::strlen(path);
    // Repeated suffixes are stripped from the end: "a.kvs.kvs" with "kvs" goes from 9 bytes to 5,
    // then to 1, leaving "a".
    while (length >= suffixLength && std::memcmp(path + length - suffixLength, suffix, suffixLength) == 0) {
        length -= suffixLength;
        path[length] = '\0';
    }
    // Cut the stem rather than lose the extension when the buffer is short.
    if (length + suffixLength + 1 > size_t(capacity)) {
        if (suffixLength + 1 > size_t(capacity))
            return;
        // Example: path "abcdef" with suffix ".kvs" and capacity 8 needs 11 bytes, so the stem is
        // cut to 3 and the result is "abc.kvs" plus terminator.
        length = size_t(capacity) - suffixLength - 1;
    }
    std::memcpy(path + length, suffix, suffixLength + 1);
}

bool isSafePresetFileName(const char* name, int maxLength) {
    if (!name || !name[0])
        return false;
    const size_t length = std::strlen(name);
    if (length > size_t(maxLength))
        return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p)
        if (*p == '/' || *p < 0x20 || *p == 0x7F)
            return false;
    return true;
}

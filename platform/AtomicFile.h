#pragma once
// Whole-file writes that never leave a torn or empty file; every file the product and its tools
// write goes through here. Our own layer: only what the product uses.
//
// What a write does depends on what it meets at the path:
// - nothing, or a regular file: the bytes go to a temporary file in the same folder, which is
//   flushed to disk and then renamed over the target (or linked to it, when an existing file must
//   not be replaced), and the folder is flushed; a failure at any step removes the temporary file
//   and leaves the target as it was;
// - a symbolic link: the write goes through it. The link stays; the file at the end of the chain
//   of links (relative targets resolve against the link's folder) is replaced or, when the link
//   dangles, created as above in that file's own folder;
// - a character device (/dev/null, a terminal): written in place, never replaced;
// - a directory: refused with EISDIR;
// - a FIFO, a socket or a block device: refused with kErrorNotAFile, nothing written. A FIFO is
//   never opened, so a missing reader cannot block the writer.
#include <cstddef>
#include <functional>
#include <string>

namespace ostrel::platform {

enum class AtomicWrite {
    replace,   // an existing file is replaced as a whole
    createNew, // fails with EEXIST when the file exists; never replaces it
};

// The answer for a target that is a FIFO, a socket or a block device; no errno has this value.
constexpr int kErrorNotAFile = 0x10000;

// Fills `fd`, a new empty regular file open for reading and writing (so it may seek), and answers
// 0 or an errno; the write is abandoned on anything but 0.
using FileFiller = std::function<int(int fd)>;

// Answers 0 on success, else the errno of the step that failed (or kErrorNotAFile). New files get
// `mode` (0666 less the umask by default).
int writeFileAtomically(const std::string& path, const FileFiller& fill,
                        AtomicWrite how = AtomicWrite::replace, unsigned mode = 0666);
int writeFileAtomically(const std::string& path, const void* data, std::size_t size,
                        AtomicWrite how = AtomicWrite::replace, unsigned mode = 0666);

// A sentence for an answer of writeFileAtomically (strerror, or what kErrorNotAFile means).
std::string writeErrorText(int error);

enum class WriteTargetKind {
    missing,         // created
    regular,         // replaced
    directory,       // refused
    characterDevice, // written in place
    notAFile,        // refused: FIFO, socket, block device
};

struct WriteTarget {
    std::string path; // the name that a write creates or replaces: the end of the chain of links
    WriteTargetKind kind = WriteTargetKind::missing;
};

// What a write to `path` meets, links followed as above. Answers 0, or the errno that stopped
// the search (ELOOP after 40 links).
int findWriteTarget(const std::string& path, WriteTarget& target);

// Reads a whole regular file of at most `limit` bytes. Answers 0, ENOENT when it is missing,
// EFBIG when it is larger than the limit, EISDIR/EINVAL when it is no regular file, else errno.
// A FIFO is refused without waiting for a writer.
int readWholeFile(const std::string& path, std::string& out, std::size_t limit);

} // namespace ostrel::platform

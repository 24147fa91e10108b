#pragma once
// Whole-file writes that never leave a torn or empty file. Our own layer: only what the product
// uses. The bytes go to a temporary file in the same folder, which is flushed to disk and then
// renamed over the target (or linked to it, when an existing file must not be replaced), and the
// folder is flushed; a failure at any step removes the temporary file and leaves the target as it
// was.
#include <cstddef>
#include <string>

namespace ostrel::platform {

enum class AtomicWrite {
    replace,   // an existing file is replaced as a whole
    createNew, // fails with EEXIST when the file exists; never replaces it
};

// Answers 0 on success, else the errno of the step that failed. New files get `mode` (0666 less
// the umask by default).
int writeFileAtomically(const std::string& path, const void* data, std::size_t size,
                        AtomicWrite how = AtomicWrite::replace, unsigned mode = 0666);

// Reads a whole regular file of at most `limit` bytes. Answers 0, ENOENT when it is missing,
// EFBIG when it is larger than the limit, EISDIR/EINVAL when it is no regular file, else errno.
int readWholeFile(const std::string& path, std::string& out, std::size_t limit);

} // namespace ostrel::platform

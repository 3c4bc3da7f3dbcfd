/*
 * Reads a bounded regular file into memory, and replaces a file by way of a temporary in the same
 * directory. The replacement depends on its order: write everything, flush the data, close,
 * rename, then flush the directory. Up to the rename the old file is untouched, so a failure
 * before it needs no more than removing the temporary. Descriptors are held by a small owner that
 * closes them on early returns.
 */
#include "core/text/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "core/text/concat.h"

namespace korvalin {
namespace {

// Closes the descriptor on every path out.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Forgets the descriptor before closing it, so the destructor cannot close the same number
    // again after another thread has been given it. The result matters to the writer because some
    // file systems report a failed write only at close.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take just part of the data; the loop goes on with the rest.
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A name no other writer in this or another process picks at the same time.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the counter separates calls within one. The name
    // stays in the target's directory because rename cannot cross file systems.
    std::string name = Concat({".", file.filename().string(), ".tmp.", std::to_string(::getpid()),
                               ".", std::to_string(counter.fetch_add(1))});
    return file.parent_path() / name;
}

// The rename itself lives in the directory; without this a power cut may still lose it.
void SyncDirectoryOf(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which open would refuse.
    const std::filesystem::path directory =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid()) {
        ::fsync(fd.Get());
    }
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Non-blocking so that a FIFO under the file's name cannot hang the reader.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    // The type is checked on the open descriptor, not the path, so the file checked is the one
    // that is read.
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::string contents;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (got == 0) {
            return contents;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
        // Tested after each chunk instead of relying on the reported size, so a file that grows
        // meanwhile is still bounded. Exactly `maxBytes` bytes are accepted.
        if (contents.size() > maxBytes) {
            return std::nullopt;
        }
    }
}

bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = TemporaryNameFor(file);
        // O_EXCL makes open fail on an existing name, such as a leftover from an earlier process
        // with the same id; the loop then tries the next counter value. Other errors end the
        // attempt at once.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return false;
        }
    }
    FileDescriptor output(fd);
    if (!output.Valid()) {
        return false;
    }
    // Flushed before the rename: otherwise the new name could reach the disk ahead of the data,
    // and a power cut would leave a short or empty file.
    const bool written = WriteAll(output.Get(), contents) && ::fsync(output.Get()) == 0;
    const bool closed = output.Close();
    if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // By now the file has been replaced, so a failure to flush the directory does not change the
    // result.
    SyncDirectoryOf(file);
    return true;
}

}  // namespace korvalin

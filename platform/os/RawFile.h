// Low-level table files: an open file with its own position, read and
// written with positioned I/O, the advisory lock that stands in for the
// Windows share modes, and the sequential-read hint. A file opened for
// update holds an exclusive OFD lock on a marker range beyond any data, so
// a second writer (in this process or in another cooperating one) is
// refused, while readers may always open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace os {

enum class RawOpen {
    Read,        // existing file, reading only, no lock
    Update,      // existing file, reading and writing, writer lock
    CreateEmpty, // created or emptied, reading and writing, writer lock
};

class RawFile {
public:
    RawFile() = default;
    ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    RawFile(RawFile&& other) noexcept;
    RawFile& operator=(RawFile&& other) noexcept;

    // Opens the file; 0 or an errno value (EBUSY when another writer holds
    // the file). `sequential` gives the kernel the sequential-scan hint.
    [[nodiscard]] int Open(const std::filesystem::path& path, RawOpen mode, bool sequential);
    // Opens a second handle on the file that other has open, with a
    // position of its own. It shares other's writer lock: both handles
    // count as one writer, so a copy of a table can write while its owner
    // keeps the file. 0 or an errno value (EBADF when other is closed).
    [[nodiscard]] int Share(const RawFile& other);
    // Closes the file; 0 or an errno value (the file counts as closed).
    int Close();
    bool IsOpen() const { return mFd >= 0; }

    // The file position, as a Windows file pointer would keep it.
    int64_t Tell() const { return mPos; }
    // Sets the position; false for a negative one or a closed file.
    bool Seek(int64_t pos);
    // Reads up to n bytes at the position and advances; bytes read or -1.
    int64_t Read(void* buffer, size_t n);
    // Writes n bytes at the position and advances; bytes written or -1.
    [[nodiscard]] int64_t Write(const void* buffer, size_t n);
    // The file length, or -1.
    int64_t Size() const;
    // Cuts (or extends) the file to `length`; 0 or an errno value.
    [[nodiscard]] int Truncate(int64_t length);
    // Flushes the file's data to the disk; 0 or an errno value.
    [[nodiscard]] int Sync();
    // The descriptor number, for dumps only (-1 when closed).
    int Handle() const { return mFd; }

private:
    int mFd = -1;
    int64_t mPos = 0;
};

// The errno value of the last failed call on this thread.
int LastErrno();

} // namespace os

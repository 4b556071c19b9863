// Case-insensitive look-up, stored-path conversion and atomic whole-file writes.
#include "platform/os/Files.h"
#include "platform/os/StreamEnd.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <stdio_ext.h>
#include <string>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace os {
namespace fs = std::filesystem;

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool Exists(const fs::path& p)
{
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Writes all of `bytes` to `fd`; 0 or an errno value.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

// The permission bits of an existing file, so a rewrite keeps them;
// 0644 limited by the umask for a new file.
mode_t ModeFor(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

// A new temporary file beside `file` (".<name>.XXXXXX"), its descriptor in
// `fd`; empty with errno set when it cannot be made.
fs::path MakeTempBeside(const fs::path& file, int& fd)
{
    fd = -1;
    if (file.filename().empty()) {
        errno = EISDIR;
        return {};
    }
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::string name(1, '.');
    name.append(file.filename().string()).append(".XXXXXX");
    std::string temp = (dir / name).string();
    fd = ::mkostemp(temp.data(), O_CLOEXEC);
    return fd < 0 ? fs::path() : fs::path(temp);
}

void SyncDirOf(const fs::path& file)
{
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

} // namespace

std::optional<fs::path> FindFileNoCase(const fs::path& dir, std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    const fs::path exact = dir / fs::path(std::string(name));
    if (Exists(exact))
        return exact;

    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec)
        return std::nullopt;
    std::vector<std::string> matches;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const std::string entry = it->path().filename().string();
        if (EqualsNoCase(entry, name))
            matches.push_back(entry);
    }
    if (matches.empty())
        return std::nullopt;
    std::sort(matches.begin(), matches.end());
    return dir / matches.front();
}

fs::path ResolvePathNoCase(const fs::path& p)
{
    if (p.empty() || Exists(p))
        return p;
    fs::path result = p.root_path();
    for (const fs::path& part : p.relative_path()) {
        const std::string name = part.string();
        if (name.empty() || name == "." || name == "..") {
            result /= part;
            continue;
        }
        const auto found = FindFileNoCase(result, name);
        if (!found)
            return p;
        result = *found;
    }
    return result;
}

bool HasDriveLetter(std::string_view p)
{
    return p.size() >= 2 && p[1] == ':' &&
           ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

std::string ToInternalPath(std::string_view stored)
{
    std::string out(stored);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool PathExists(const fs::path& p)
{
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec);
}

bool TruncateNoFollow(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    return ::close(fd) == 0 && regular;
}

int WriteFileAtomic(const fs::path& file, std::string_view bytes)
{
    int fd = -1;
    const fs::path temp = MakeTempBeside(file, fd);
    if (fd < 0)
        return errno;
    int err = WriteAll(fd, bytes);
    if (err == 0 && ::fchmod(fd, ModeFor(file)) != 0)
        err = errno;
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temp.c_str(), file.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return err;
    }
    // Make the rename itself durable; a failure here no longer risks the data.
    SyncDirOf(file);
    return 0;
}

std::FILE* ReplacingFile::Open(const fs::path& target)
{
    Discard();
    // Nothing could replace a directory in the target's place.
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
        errno = EISDIR;
        return nullptr;
    }
    int fd = -1;
    mTemp = MakeTempBeside(target, fd);
    if (fd < 0)
        return nullptr;
    mStream = ::fdopen(fd, "w");
    if (!mStream) {
        const int err = errno;
        ::close(fd);
        ::unlink(mTemp.c_str());
        mTemp.clear();
        errno = err;
        return nullptr;
    }
    mTarget = target;
    return mStream;
}

int ReplacingFile::Commit()
{
    const int err = Finish();
    return err != 0 ? err : Place();
}

int ReplacingFile::Finish()
{
    if (!mStream)
        return EBADF;
    std::FILE* stream = mStream;
    mStream = nullptr;
    int err = (std::fflush(stream) != 0 || std::ferror(stream)) ? (errno ? errno : EIO) : 0;
    if (err == 0 && ::fchmod(::fileno(stream), ModeFor(mTarget)) != 0)
        err = errno;
    if (err == 0 && ::fsync(::fileno(stream)) != 0)
        err = errno;
    if (std::fclose(stream) != 0 && err == 0)
        err = errno ? errno : EIO;
    if (err != 0) {
        ::unlink(mTemp.c_str());
        mTemp.clear();
    }
    return err;
}

int ReplacingFile::Place()
{
    if (mStream || mTemp.empty())
        return EBADF;
    const int err = ::rename(mTemp.c_str(), mTarget.c_str()) != 0 ? errno : 0;
    if (err != 0)
        ::unlink(mTemp.c_str());
    mTemp.clear();
    if (err == 0)
        SyncDirOf(mTarget);
    return err;
}

void ReplacingFile::Discard()
{
    if (mStream) {
        std::fclose(mStream);
        mStream = nullptr;
    }
    if (!mTemp.empty()) {
        ::unlink(mTemp.c_str());
        mTemp.clear();
    }
}

std::optional<fs::path> MakeTempFileBeside(const fs::path& target)
{
    int fd = -1;
    fs::path temp = MakeTempBeside(target, fd);
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    return temp;
}

int ReplaceWithFile(const fs::path& temp, const fs::path& target)
{
    int err = ::chmod(temp.c_str(), ModeFor(target)) != 0 ? errno : 0;
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return err;
    }
    SyncDirOf(target);
    return 0;
}

bool IsRemotePath(const std::filesystem::path& p)
{
    const std::string text = p.string();
    if (text.size() > 2 && text[0] == '/' && text[1] == '/' && text[2] != '/')
        return true;
    // The file system of the nearest existing directory on the way.
    std::filesystem::path at = p;
    struct statfs st {};
    while (::statfs(at.c_str(), &st) != 0) {
        if (!at.has_relative_path())
            return false;
        at = at.parent_path();
    }
    switch (static_cast<unsigned long>(st.f_type)) {
    case 0x6969:     // NFS
    case 0x517B:     // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x5346414F: // AFS
    case 0x73757245: // Coda
    case 0x65735546: // FUSE
        return true;
    default:
        return false;
    }
}

std::optional<int64_t> StreamEnd(std::FILE* stream)
{
    if (!stream || __fpending(stream) != 0)
        return std::nullopt;
    struct stat st {};
    if (fstat(fileno(stream), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<int64_t>(st.st_size);
}

} // namespace os

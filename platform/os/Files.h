// File look-up and whole-file writes as the stored networks need them:
// names kept in upper case by the Windows program (STRECKE.DBF) are found
// whatever their case on disk, stored Windows paths are turned into the
// program's "/" form, and a file rewritten as a whole replaces the old one
// only once the new contents are safely on disk.
#pragma once

#include <filesystem>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace os {

// The entry `name` (one path component) in `dir`: the exact name when it
// exists, otherwise the first entry (in sorted order, so the answer is
// stable) whose name equals `name` ignoring ASCII case. Empty when neither
// exists or `dir` cannot be read.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& dir,
                                                    std::string_view name);

// `p` with every component that does not exist looked up without case in the
// directory found so far. Returns `p` unchanged when some component matches
// nothing (the caller then reports the path it was given).
std::filesystem::path ResolvePathNoCase(const std::filesystem::path& p);

// A path as stored by the Windows program, in the program's form:
// every "\" becomes "/" ("\\server\share" becomes "//server/share").
// A drive letter ("C:") has no meaning here and is kept as text, so that
// "C:\Netze\A" becomes "C:/Netze/A"; such a path is relative and will not
// be found unless the user provides it, and it is shown as stored.
std::string ToInternalPath(std::string_view stored);

// True when `p` names something that exists (a link counts by its target);
// false for an empty path or when the question cannot be answered. Never
// throws.
bool PathExists(const std::filesystem::path& p);

// True when `p` starts with a drive letter ("C:"), which cannot be resolved.
bool HasDriveLetter(std::string_view p);

// True when `p` names a network share ("//server/...") or lies on a network
// file system (NFS, SMB/CIFS, AFS, Coda, a FUSE mount such as sshfs): the
// counterpart of a remote drive.
bool IsRemotePath(const std::filesystem::path& p);

// Writes `bytes` to a new temporary file in the directory of `file`, flushes
// it to disk and renames it over `file`. Returns 0 on success, otherwise an
// errno value; on failure the old file is left as it was and the temporary
// file is removed.
// Makes `file` an empty file: created when missing, truncated when it is a
// regular file. A symbolic link in its place is neither followed nor
// replaced; false then, and when the file cannot be opened.
[[nodiscard]] bool TruncateNoFollow(const std::filesystem::path& file);

[[nodiscard]] int WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);

// A file written as a stream that replaces `target` only when it is
// complete: the stream goes to a new temporary file beside the target;
// Commit flushes it to disk, gives it the target's permissions (the
// user's normal mode for a new file) and renames it over the target.
// Without a successful Commit (destruction, Discard, any write error) the
// temporary file is removed and the target stays as it was.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile() { Discard(); }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The stream for `target` (text mode "w" semantics), or null when no
    // temporary file can be made beside it or a directory stands in the
    // target's place (errno tells). An open stream
    // of this object is discarded first.
    std::FILE* Open(const std::filesystem::path& target);
    std::FILE* Stream() const { return mStream; }
    const std::filesystem::path& Target() const { return mTarget; }
    // 0 once the target holds everything written, otherwise an errno value
    // (the target unchanged). Nothing to commit gives EBADF. The same as
    // Finish and then Place.
    [[nodiscard]] int Commit();
    // Completes the temporary file (flushed, closed, on disk) without
    // putting it in place yet, so that several files can replace theirs
    // together; 0 or an errno value (the temporary file then removed).
    [[nodiscard]] int Finish();
    // Renames the finished file over the target; 0 or an errno value.
    [[nodiscard]] int Place();
    // Drops what was written; the target stays as it was.
    void Discard();

private:
    std::FILE* mStream = nullptr;
    std::filesystem::path mTarget;
    std::filesystem::path mTemp;
};

// A new empty file beside `target` (".<name>.XXXXXX", readable only by the
// user) to be written and then put in place by ReplaceWithFile; empty when
// none can be made (errno tells).
std::optional<std::filesystem::path> MakeTempFileBeside(const std::filesystem::path& target);

// Renames the finished file `temp` over `target` with the target's
// permissions (the user's normal mode for a new file); 0 or an errno value,
// and `temp` removed on failure.
[[nodiscard]] int ReplaceWithFile(const std::filesystem::path& temp, const std::filesystem::path& target);

} // namespace os

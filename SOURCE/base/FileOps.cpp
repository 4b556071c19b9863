// File operations over std::filesystem; locks through the advisory lock
// files of the operating-system layer.
#include "SOURCE/base/FileOps.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "platform/os/LockFile.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>

namespace fs = std::filesystem;

int gCopyOverwriteAll = 0;

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool MatchesPattern(const std::string& name, const char* pattern)
{
    if (!pattern || !*pattern || std::strcmp(pattern, "*.*") == 0)
        return true;
    return WildcardMatch(pattern, name.c_str()) == 0;
}

bool MatchesType(const std::string& name, const char* type)
{
    if (!type || !*type)
        return true;
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && Lower(name.substr(dot + 1)) == Lower(type);
}

// Copies the bytes of an open source into an open target with progress;
// 0, -1 or the cancel answer.
int CopyBytes(std::FILE* in, std::FILE* out, const char* source, const char* target, long total)
{
    std::unique_ptr<char[]> buffer;
    size_t size = 65280;
    while (!buffer) {
        buffer.reset(new (std::nothrow) char[size]);
        if (buffer)
            break;
        TraceMsg(0, "Allocation of %zu Bytes failed\n", size);
        size /= 2;
        if (size < 2048) {
            ReportOutOfMemory();
            return -1;
        }
    }
    long sum = 0;
    for (;;) {
        const size_t n = std::fread(buffer.get(), 1, size, in);
        if (std::ferror(in)) {
            ReportReadWriteError(source);
            return -1;
        }
        if (n > 0 && std::fwrite(buffer.get(), 1, n, out) != n) {
            ReportReadWriteError(target);
            return -1;
        }
        sum += static_cast<long>(n);
        if (n == 0 || std::feof(in))
            break;
        if (int answer = BaseStatusProgress(1, 0, sum / 1024, total, GetStr1(1342), source, target, sum / 1024, total))
            return answer;
    }
    if (std::fflush(out) != 0) {
        ReportReadWriteError(target);
        return -1;
    }
    return 0;
}

} // namespace

int64_t GetFileLength(const char* path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

int64_t GetFileSizeOfSpec(const char* name, const fs::path& dir)
{
    std::error_code ec;
    const auto size = fs::file_size(dir / name, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

int64_t GetFileModTime(const char* name, const fs::path& dirOrPath, char* text)
{
    if (text)
        std::strcpy(text, "-1");
    fs::path dir = dirOrPath;
    std::string file = name ? name : "";
    if (!name) {
        const std::string full = dirOrPath.string();
        const size_t slash = full.rfind('/');
        if (slash == std::string::npos)
            return -1;
        dir = full.substr(0, slash ? slash : 1);
        file = full.substr(slash + 1);
    }
    char path[512];
    BuildPath(file.c_str(), dir, path, sizeof path);
    std::error_code ec;
    const auto when = fs::last_write_time(path, ec);
    if (ec)
        return -1;
    const auto sys = std::chrono::file_clock::to_sys(when);
    const int64_t t = std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
    if (text) {
        if (const std::tm* tm = LocalTime64Ex(t, 1, 1)) {
            const TmDigits d(*tm);
            std::snprintf(text, 32, "%02u.%02u.%04u %02u:%02u:%02u", d.mday, d.mon, d.year, d.hour, d.min, d.sec);
        }
    }
    return t;
}

int CanReadFile(const char* path, int quiet)
{
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        if (!quiet)
            ReportFileError(GetStr1(1341), path);
        return 0;
    }
    FilePtr f(std::fopen(path, "rb"));
    if (!f) {
        if (!quiet)
            BaseMessage(GetStr1(1452), path);
        return 0;
    }
    return 1;
}

int CanWriteFile(const char* path, int quiet)
{
    if (!CanReadFile(path, quiet))
        return 0;
    FilePtr f(std::fopen(path, "r+b"));
    if (!f) {
        if (!quiet)
            BaseMessage(GetStr1(2220), path);
        return 0;
    }
    if (os::IsLockedByOther(path)) {
        if (!quiet)
            BaseMessage(GetStr1(3633), path);
        return 0;
    }
    return 1;
}

int CanWriteFileF(const char* dir, const char* format, ...)
{
    char name[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(name, sizeof name, format, args);
    va_end(args);
    char path[512];
    BuildPath(name, fs::path(dir), path, sizeof path);
    return CanWriteFile(path, 1);
}

int ClearReadOnly(const char* path)
{
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    return ec ? -1 : 0;
}

int ClearReadOnlyAttr(const char* path)
{
    // This form gives 0 whatever happened; a file that stays read-only
    // makes its writer fail and report.
    (void)ClearReadOnly(path);
    return 0;
}

int CopyFileTimes(const char* target, const char* source)
{
    std::error_code ec;
    const auto perms = fs::status(source, ec).permissions();
    if (!ec)
        fs::permissions(target, perms, ec);
    const auto when = fs::last_write_time(source, ec);
    if (!ec)
        fs::last_write_time(target, when, ec);
    return 0;
}

int CopyFileWithProgress(const char* target, const char* source)
{
    if (Lower(target) == Lower(source)) {
        BaseMessage(GetStr1(3411), target);
        return -1;
    }
    if (BaseStatusProgress(1, 0, 0, 0, GetStr1(1340), source, target) != 0)
        return -1;
    FilePtr in(std::fopen(source, "rb"));
    if (!in) {
        ReportFileErrorLog(GetStr1(1341), source);
        return -1;
    }
    const std::string part = std::string(target) + ".part~";
    FilePtr out(std::fopen(part.c_str(), "wb"));
    if (!out) {
        ReportFileErrorLog(GetStr1(1341), target);
        return -1;
    }
    const long total = static_cast<long>(GetFileLength(source) / 1024);
    int result = CopyBytes(in.get(), out.get(), source, target, total);
    BaseStatusAddPos(total);
    in.reset();
    if (std::fclose(out.release()) != 0 && result == 0) {
        ReportReadWriteError(target);
        result = -1;
    }
    std::error_code ec;
    if (result == 0) {
        fs::rename(part, target, ec);
        if (ec) {
            ReportFileErrorLog(GetStr1(1341), target);
            result = -1;
        }
    }
    if (result != 0) {
        fs::remove(part, ec);
        return result;
    }
    return CopyFileTimes(target, source);
}

int CopyFileAskOverwrite(const char* name, const fs::path& sourceDir, const fs::path& targetDir, int* overwriteAll)
{
    char source[512];
    char target[512];
    BuildPath(name, sourceDir, source, sizeof source);
    BuildPath(name, targetDir, target, sizeof target);
    const int answer = BaseAskOverwriteFile(target, overwriteAll, 1);
    return answer == 1 ? CopyFileWithProgress(target, source) : answer;
}

std::optional<std::vector<std::string>> ListFilesSorted(const fs::path& dir, const char* type, const char* pattern,
                                                        int listDirs)
{
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        ReportInternalError("xvt_fsys_set_dir(Dir)", 0, dir.c_str(), __FILE__, __LINE__);
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        const bool isDir = entry.is_directory(ec);
        if ((isDir && !listDirs) || !MatchesPattern(name, pattern) || (!isDir && !MatchesType(name, type)))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

int ForEachFileInDir(const fs::path& dir, const char* pattern, const FileWalkFn& fn, int mode)
{
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec)
        return -1;
    std::vector<fs::directory_entry> entries;
    for (const auto& entry : it)
        if (mode == 2 || !entry.is_directory(ec))
            entries.push_back(entry);
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (mode == 2 && entry.is_directory(ec) && !entry.is_symlink(ec))
            if (int r = ForEachFileInDir(entry.path(), pattern, fn, mode))
                return r;
        if (!MatchesPattern(name, pattern))
            continue;
        if (int r = fn(name.c_str(), dir))
            return r;
    }
    return 0;
}

int ForEachFile(const fs::path& dir, const char* pattern, const FileWalkFn& fn)
{
    return ForEachFileInDir(dir, pattern, fn, 0);
}

int CountWritableFiles(const fs::path& dir)
{
    auto names = ListFilesSorted(dir, "", "*.*", 0);
    if (!names)
        return -1;
    int count = 0;
    for (const std::string& name : *names) {
        if (!CanWriteFile((dir / name).c_str(), 1))
            return 0;
        ++count;
    }
    return count;
}

namespace {

int CopyTreeLevel(const fs::path& target, const fs::path& source)
{
    auto names = ListFilesSorted(source, "", "*.*", 1);
    if (!names)
        return -1;
    for (const std::string& name : *names) {
        const fs::path from = source / name;
        std::error_code ec;
        if (fs::is_symlink(from, ec))
            continue;
        if (fs::is_directory(from, ec)) {
            fs::path sub;
            if (MakeSubDir(target, name.c_str(), &sub, 1, 0) != 0 || CopyTreeLevel(sub, from) != 0)
                return -1;
            continue;
        }
        if (CopyFileAskOverwrite(name.c_str(), source, target, &gCopyOverwriteAll) < 0)
            return -1;
    }
    return 0;
}

} // namespace

int CopyDirTree(const fs::path& target, const fs::path& source)
{
    gCopyOverwriteAll = 0;
    return CopyTreeLevel(target, source);
}

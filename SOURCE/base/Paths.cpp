// Paths and directories. Directory walks never change the process's
// current directory; directories are created atomically (mkdtemp).
#include "SOURCE/base/Paths.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "platform/os/Dirs.h"
#include "platform/os/Files.h"
#include "platform/os/MemStatus.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::mutex gInvalidDirMutex;
std::set<std::string> gInvalidDirList;
bool gDirWarnedOnce = false;

bool Exists(const char* path)
{
    std::error_code ec;
    return *path && fs::exists(path, ec);
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

char* BuildPathStr(const char* name, const char* dir, char* out, size_t size)
{
    if (!dir || !*dir)
        return StrCopyN(out, name, size);
    const size_t len = std::strlen(dir);
    const char* sep = dir[len - 1] == '/' ? "" : "/";
    std::snprintf(out, size, "%s%s%s", dir, sep, name);
    return out;
}

char* BuildPathEx(const char* name, const fs::path* dir, char* out, size_t size, int check)
{
    if (!dir)
        return StrCopyN(out, name, size);
    char path[512];
    StrCopyN(path, dir->c_str(), sizeof path);
    if (check && !Exists(path)) {
        TraceMsg(0, "Dir->path = \"%s\"\n", path);
        WarnDirNotReachable(path);
        return StrCopyN(out, name, size);
    }
    return BuildPathStr(name, path, out, size);
}

char* BuildPath(const char* name, const fs::path& dir, char* out, size_t size)
{
    return BuildPathEx(name, &dir, out, size, 1);
}

void SplitPath(const char* full, char* dir, size_t dirSize, char* name, size_t nameSize)
{
    const char* slash = std::strrchr(full, '/');
    if (!slash) {
        StrCopyN(dir, "", dirSize);
        StrCopyN(name, full, nameSize);
        return;
    }
    const size_t n = std::min(static_cast<size_t>(slash - full), dirSize - 1);
    std::memcpy(dir, full, n);
    dir[n] = '\0';
    StrCopyN(name, slash + 1, nameSize);
}

int PathToDirAndName(const char* full, fs::path& dir, char* name, size_t nameSize)
{
    char text[512];
    SplitPath(full, text, sizeof text, name, nameSize);
    dir.clear();
    if (os::HasDriveLetter(text))
        return 1;
    dir = text;
    return 0;
}

FileSpec& PathToFileSpec(const char* full, FileSpec& spec)
{
    spec = FileSpec{};
    fs::path dir;
    PathToDirAndName(full, dir, spec.name, sizeof spec.name);
    StrCopyN(spec.dirPath, dir.c_str(), sizeof spec.dirPath);
    return spec;
}

int CompareDirs(const fs::path& a, const fs::path& b)
{
    std::string x = a.string();
    std::string y = b.string();
    for (std::string* s : {&x, &y}) {
        if (s->size() > 1 && s->back() == '/')
            s->pop_back();
    }
    return Lower(x) == Lower(y) ? 0 : 1;
}

int IsDirectory(const char* path)
{
    std::error_code ec;
    return fs::is_directory(path, ec) ? 1 : 0;
}

int IsValidDirStr(const char* text)
{
    return *text && !os::HasDriveLetter(text) ? 1 : 0;
}

int IsValidDir(const fs::path& dir)
{
    return IsValidDirStr(dir.c_str());
}

fs::path& DirOrDefault(fs::path& dir)
{
    if (!IsValidDir(dir))
        dir = gApplSetup.ZOLVEXDir;
    return dir;
}

int GetDriveNumber(const fs::path& dir)
{
    const std::string text = dir.string();
    if (text.empty()) {
        AssertFailed("Invalid Directory!", __FILE__, __LINE__);
        return 0;
    }
    if (text.rfind("//", 0) == 0)
        return -1;
    if (os::HasDriveLetter(text))
        return std::toupper(static_cast<unsigned char>(text[0])) - 64;
    return 0;
}

int MakeSubDir(const fs::path& base, const char* name, fs::path* out, int create, int quiet)
{
    if (!Exists(base.c_str())) {
        if (!quiet)
            MessageDlogLastError(GetStr1(2608), name);
        return -1;
    }
    char path[512];
    BuildPathStr(name, base.c_str(), path, sizeof path);
    if (!Exists(path)) {
        if (!create) {
            if (!quiet)
                MessageDlogLastError(GetStr1(2609), path);
            return -1;
        }
        std::error_code ec;
        fs::create_directory(path, ec);
        if (!Exists(path)) {
            BaseMessage(GetStr1(2610), path);
            return -1;
        }
    }
    if (out)
        *out = path;
    return 0;
}

int MakeTempDir(const fs::path& parent, const char* prefix, fs::path* out)
{
    if (!IsValidDir(parent) || !IsDirectory(parent.c_str())) {
        BaseMessage(GetStr1(2608), "TempParent");
        return -1;
    }
    auto made = os::MakeUniqueTempDir(parent, prefix);
    if (!made) {
        BaseMessage(GetStr1(2610), parent.c_str());
        return -1;
    }
    if (out)
        *out = *made;
    return 0;
}

int RemoveTempDir(const fs::path& dir)
{
    if (!IsValidDir(dir)) {
        BaseMessage(GetStr1(2608), "TempDelete");
        return -1;
    }
    std::error_code ec;
    return fs::remove(dir, ec) ? 0 : -1;
}

int IsInvalidDir(const char* text, fs::path& out)
{
    {
        std::lock_guard lock(gInvalidDirMutex);
        if (gInvalidDirList.count(text))
            return 1;
    }
    if (IsValidDirStr(text) && Exists(text)) {
        out = text;
        return 0;
    }
    std::lock_guard lock(gInvalidDirMutex);
    gInvalidDirList.insert(text);
    return 1;
}

int IsInvalidDirStr(const char* text)
{
    fs::path scratch;
    return IsInvalidDir(text, scratch);
}

void ClearInvalidDirList()
{
    std::lock_guard lock(gInvalidDirMutex);
    gInvalidDirList.clear();
}

void ClearDirNotReachableWarned()
{
    gDirWarnedOnce = false;
}

int WarnDirNotReachable(const char* path)
{
    if (gDirWarnedOnce)
        return 0;
    gDirWarnedOnce = true;
    // The mount point or share part: the path up to its first "/" after
    // the second character ("/mnt" of "/mnt/share/net").
    std::string part(path);
    const size_t cut = part.size() > 2 ? part.find('/', 2) : std::string::npos;
    if (cut != std::string::npos)
        part.resize(cut);
    if (!part.empty() && !Exists(part.c_str()))
        BaseMessage(GetStr1(3908), path, part.c_str());
    else
        BaseMessage(GetStr1(3907), path);
    return 0;
}

int WarnIfDirInvalid(const fs::path& dir)
{
    if (IsValidDir(dir))
        return 0;
    TraceMsg(0, "Dir->path = \"%s\"\n", dir.c_str());
    return WarnDirNotReachable(dir.c_str());
}

int GetDriveList(std::vector<std::string>& drives)
{
    drives.assign(1, "/");
    return 1;
}

int64_t GetDiskFree(int drive, char* text)
{
    std::error_code ec;
    const fs::path where = drive == 0 ? fs::current_path(ec) : fs::path("/");
    os::DiskStatus status;
    const int64_t free = (!ec && os::ReadDiskStatus(where, status)) ? static_cast<int64_t>(status.free) : 0;
    if (text)
        FormatByteSize64(free, text);
    return free;
}

int CheckDiskSpace(const fs::path& dir, int64_t needed)
{
    if (dir.string().rfind("//", 0) == 0)
        return 0;
    os::DiskStatus status;
    const int64_t free = os::ReadDiskStatus(dir, status) ? static_cast<int64_t>(status.free) : 0;
    if (free > needed)
        return 0;
    BaseMessage(GetStr1(1339), dir.c_str(), static_cast<long>(needed / 1024), static_cast<long>(free / 1024));
    return -1;
}

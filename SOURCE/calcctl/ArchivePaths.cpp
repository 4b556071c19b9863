// The folders and file names of the dynamic-simulation archive: the root
// ARCHIV below the watch-folder base directory with TOPO and TOPOIN beside
// the day folders, the archive types with their stems, and the names of the
// step files, built, recognised and tested against a time window.
#include "SOURCE/calcctl/ArchiveScan.h"
#include "SOURCE/calcctl/ArchivePriv.h"
#include "SOURCE/calcctl/CalcControl.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/watch/WatchFolder.h"
#include "SOURCE/watch/WatchSettings.h"
#include "platform/os/Files.h"

#include <cstring>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtBadSetting = 3911;
constexpr const char* kRootName = "ARCHIV";
constexpr const char* kStepPrefix = "VOSK_OUT_";

int TopoSubDir(const char* name, fs::path& dir)
{
    fs::path root;
    if (GetArchiveRootDir(root, 1) != 0)
        return -1;
    return FindArchiveSubDir(root, name, 1, 1, dir);
}

} // namespace

int FindArchiveSubDir(const fs::path& base, const char* name, int create, int quiet, fs::path& out)
{
    std::error_code ec;
    if (const auto found = os::FindFileNoCase(base, name); found && fs::is_directory(*found, ec)) {
        out = *found;
        return 0;
    }
    return MakeSubDir(base, name, &out, create, quiet) == 0 ? 0 : -1;
}

int GetArchiveRootDir(fs::path& dir, int create)
{
    const char* base = gOptnWatch.WatchFldrBaseDir;
    if (!*base || !IsUsableDir(base)) {
        MessageDlog(GetStr1(kTxtBadSetting), create ? "WatchFldrBaseDir II+" : "WatchFldrBaseDir II", base);
        return -1;
    }
    return FindArchiveSubDir(fs::path(base), kRootName, create, 0, dir);
}

int GetTopoDir(fs::path& dir)
{
    return TopoSubDir("TOPO", dir);
}

int GetTopoInDir(fs::path& dir)
{
    return TopoSubDir("TOPOIN", dir);
}

int ArchiveOwnerType(int t)
{
    if (!gElementMngr || t <= 0 || t >= kArchiveMapCount || t > gElementMngr->Count() || !gElementMngr->HasDesc(t))
        return 0;
    return gElementMngr->Get(t)->mResultMngr;
}

const char* ArchiveStem(int t)
{
    return ArchiveOwnerType(t) ? gElementMngr->Get(t)->ArchiveCode() : "";
}

int IsSafeArchiveName(const std::string& name)
{
    if (name.empty() || name == "." || name.find("..") != std::string::npos)
        return 0;
    for (const unsigned char c : name)
        if (c < 0x20 || c == '/' || c == '\\' || c == ':')
            return 0;
    return 1;
}

int BuildArchiveFileName(const fs::path& stepDir, const std::tm& t, int type, fs::path& path)
{
    const char* stem = ArchiveStem(type);
    const int quiet = *stem && gElementMngr->Get(type)->IsNetworkFile() ? 0 : 1;
    fs::path typeDir;
    if (!*stem || FindArchiveSubDir(stepDir, stem, 0, quiet, typeDir) != 0)
        return 1;
    char stamp[32];
    FormatFileTimeStamp(stamp, &t, 0);
    const std::string name = std::string(kStepPrefix) + stem + "_" + stamp + ".dbf";
    const auto onDisk = os::FindFileNoCase(typeDir, name);
    path = onDisk ? *onDisk : typeDir / name;
    return 0;
}

int ParseArchiveFileName(const char* name, short* type, char* stamp)
{
    const size_t prefixLen = std::strlen(kStepPrefix);
    if (strncasecmp(name, kStepPrefix, prefixLen) != 0)
        return 0;
    const char* rest = name + prefixLen;
    const int last = gElementMngr ? std::min(gElementMngr->Count(), kArchiveMapCount - 1) : 0;
    for (int t = 1; t <= last; ++t) {
        const char* stem = ArchiveStem(t);
        const size_t stemLen = std::strlen(stem);
        if (!stemLen || strncasecmp(rest, stem, stemLen) != 0)
            continue;
        const char* dateTime = rest + stemLen;
        const char* dot = std::strchr(dateTime, '.');
        if (!dot) {
            AssertFailed("p = strchr(DateTime, '.')", __FILE__, __LINE__);
            return 0;
        }
        int n = 0;
        for (const char* p = dateTime; p < dot && n < kArchiveStampSize - 1; ++p)
            if (*p != '_')
                stamp[n++] = *p;
        stamp[n] = '\0';
        *type = short(t);
        return 1;
    }
    return 0;
}

int TimeInWindow(const std::tm& from, const std::tm& to, const std::tm& t)
{
    std::tm a = from, b = to, c = t;
    const int64_t start = MakeTime64(&a), end = MakeTime64(&b), at = MakeTime64(&c);
    return start <= at && at <= end ? 1 : 0;
}

int AcceptArchiveFile(const fs::path& folder, const char* file, short* type, char* stamp,
                      const ArchiveRecMaps* maps, const std::tm& from, const std::tm& to, std::tm* t)
{
    TraceMsg(2, "Checking ArchDir FileName \"%s\"\n", (folder / file).c_str());
    short parsed = 0;
    if (!ParseArchiveFileName(file, &parsed, stamp))
        return 0;
    ParseTimeStampRaw(stamp, t);
    if (!TimeInWindow(from, to, *t))
        return 0;
    TraceMsg(1, "Accepted as DateTime\n");
    if (maps && (*maps)[size_t(parsed)].empty())
        return 0;
    *type = parsed;
    return 1;
}

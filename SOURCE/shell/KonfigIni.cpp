// The program's own configuration files: ZOLVEX.INI and the medium files
// in the configuration directory, the copy of the last good one, the
// move-aside of a file of a newer program version, the user's
// configuration files and the snapshot of the option variables.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/imex/ImexConfigBlocks.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/KonfigIO.h"
#include "SOURCE/shell/KonfigLoad.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/styles/StyleMngrFile.h"
#include "platform/os/Files.h"

#include <cstring>
#include <system_error>

namespace {

constexpr int kDefaultKonfigText = 117;
// "The damaged file is kept as \"%s\"."
constexpr int kTxtDamagedKeptAs = 3457;

// A file of the configuration directory, found whatever the case of its
// name on disk.
std::filesystem::path ConfigDirFile(const std::string& name)
{
    if (const auto found = os::FindFileNoCase(gApplSetup.CONFIGDir, name))
        return *found;
    return gApplSetup.CONFIGDir / name;
}

// The name under which a file of a newer version is moved aside, in the
// configuration directory; empty when none can be used. Without a user
// who could choose one the offered name is taken.
std::filesystem::path MoveAsideTarget()
{
    return ConfigDirFile("ZOLVEX01.KNF");
}

// Moves the newer file aside without removing anything: a target that is
// the file itself or that exists already is refused.
int MoveNewerAside(const std::filesystem::path& path)
{
    const std::filesystem::path target = MoveAsideTarget();
    std::error_code ec;
    if (target.empty() || std::filesystem::equivalent(target, path, ec) || os::PathExists(target)) {
        TraceMsg(0, "%s: not moved aside: \"%s\" exists or is the file itself\n", path.c_str(), target.c_str());
        BaseMessage("%s", GetStr1(1341));
        return -1;
    }
    std::filesystem::rename(path, target, ec);
    if (ec) {
        TraceMsg(0, "%s: not moved aside to \"%s\": %s\n", path.c_str(), target.c_str(), ec.message().c_str());
        ReportFileErrorLog(GetStr1(1341), target.c_str());
        return -1;
    }
    TraceMsg(0, "%s moved aside to \"%s\"\n", path.c_str(), target.c_str());
    return 0;
}

void ShowReadFailed(const std::filesystem::path& path, const std::filesystem::path& keptAs = {})
{
    char format[512];
    LoadResString(3452, format, sizeof format);
    char text[2400];
    int n = std::snprintf(text, sizeof text, format, path.c_str(), ZolvoldIniPath().c_str());
    if (!keptAs.empty() && n >= 0 && size_t(n) < sizeof text) {
        LoadResString(kTxtDamagedKeptAs, format, sizeof format);
        n += std::snprintf(text + n, sizeof text - size_t(n), "\n");
        if (size_t(n) < sizeof text)
            std::snprintf(text + n, sizeof text - size_t(n), format, keptAs.c_str());
    }
    BaseMessage("%s", text);
}

// The first free name ZOLVEX01.BAD ... ZOLVEX99.BAD of the configuration
// directory; empty when all are taken.
std::filesystem::path DamagedTarget()
{
    for (int i = 1; i <= 99; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ZOLVEX%02d.BAD", i);
        const std::filesystem::path target = ConfigDirFile(name);
        if (!os::PathExists(target))
            return target;
    }
    return {};
}

// A ZOLVEX.INI that could not be read is moved aside, so that the
// configuration written at the end of the start does not replace it, and
// the start goes on from ZOLVOLD.INI, which is left as it is. The user is
// told both places. Gives the result of reading ZOLVOLD.INI, or the first
// read's result when there is none to read.
int RecoverFromOldIni(const std::filesystem::path& path, int r)
{
    std::filesystem::path target = DamagedTarget();
    std::error_code ec;
    if (!target.empty())
        std::filesystem::rename(path, target, ec);
    if (target.empty() || ec) {
        TraceMsg(0, "%s: the damaged file is not moved aside: %s\n", path.c_str(),
                 target.empty() ? "no free name" : ec.message().c_str());
        target.clear();
    } else {
        TraceMsg(0, "%s: the damaged file is kept as \"%s\"\n", path.c_str(), target.c_str());
    }
    ShowReadFailed(path, target);
    const std::filesystem::path old = ZolvoldIniPath();
    if (!os::PathExists(old))
        return r;
    const int fromOld = ReadWriteConfigFile(old, 0, nullptr, 1);
    TraceMsg(0, "ReadWriteIni: the configuration %s read from \"%s\" (%d)\n", fromOld == 0 ? "is" : "is not",
             old.c_str(), fromOld);
    return fromOld == 0 ? 0 : r;
}

// The default configuration of the master directory fills the lists that
// are still empty.
int ReadMasterDefault(int r)
{
    char name[256];
    LoadResString(kDefaultKonfigText, name, sizeof name);
    if (name[0] == '\0' || gApplSetup.MASTERDir.empty())
        return r;
    const auto found = os::FindFileNoCase(gApplSetup.MASTERDir, name);
    if (!found)
        return r;
    KnfPartFlags parts;
    InitKnfPartFlags(parts, 3);
    parts.Reports = int16_t(gReportList == nullptr || gReportList->Count() == 0 ? 0 : 1);
    parts.StdFilters = int16_t(gStndFilter == nullptr || gStndFilter->Count() == 0 ? 0 : 1);
    parts.ImExConfigs = int16_t(ImexConfCount() == 0 ? 0 : 1);
    parts.Styles = int16_t(StyleCount() == 0 ? 0 : 1);
    return ReadWriteConfigFile(*found, 0, &parts, 0);
}

char OpenNetworkMedium()
{
    return IsNetworkOpen() && gNetzMngr != nullptr ? gNetzMngr->Medium() : 0;
}

} // namespace

std::filesystem::path ZolvexIniPath() { return ConfigDirFile("ZOLVEX.INI"); }
std::filesystem::path ZolvoldIniPath() { return ConfigDirFile("ZOLVOLD.INI"); }

std::filesystem::path IniPathFor(char medium)
{
    if (medium == 0)
        medium = OpenNetworkMedium();
    if (medium == 0)
        return ZolvexIniPath();
    std::string tag = MediumIniTag(medium);
    if (tag.empty())
        tag = std::string(1, medium);
    return ConfigDirFile("ZOLVEX_" + tag + ".INI");
}

int BackupIni()
{
    const std::filesystem::path ini = ZolvexIniPath();
    if (!os::PathExists(ini))
        return 0;
    return CopyFileWithProgress(ZolvoldIniPath().c_str(), ini.c_str()) == 0 ? 0 : -1;
}

int ReadWriteIni(int write, char medium)
{
    // Without a configuration directory there is no place for the file; a
    // relative name would land in whatever directory is current.
    if (gApplSetup.CONFIGDir.empty()) {
        TraceMsg(0, "ReadWriteIni: no configuration directory; the configuration is not %s\n",
                 write ? "written" : "read");
        return write ? KNF_ERROR : KNF_MISSING;
    }
    std::filesystem::path path = ZolvexIniPath();
    KnfPartFlags selection;
    const KnfPartFlags* parts = nullptr;
    int fullRead = 1;
    if (medium != 0 && gApplSetup.MediaDepConfig) {
        path = IniPathFor(medium);
        InitKnfPartFlags(selection, 2);
        parts = &selection;
        fullRead = 0;
        if (!write && !os::PathExists(path))
            return 0;
    }
    if (!write && !gApplState.InitFinished && gCmndLine && gCmndLine->IsValid(CMDOPT_K)) {
        const std::filesystem::path given = gCmndLine->GetPath(CMDOPT_K);
        if (os::PathExists(given))
            path = given;
    }
    int r = ReadWriteConfigFile(path, write, parts, fullRead);
    if (r == KNF_NEWER)
        (void)MoveNewerAside(path);
    if (!write && r != KNF_MISSING) {
        // Only a file read without error refreshes the last good copy.
        if (r != 0 && r != KNF_NEWER && parts == nullptr && path == ZolvexIniPath())
            r = RecoverFromOldIni(path, r);
        else if (r != 0)
            ShowReadFailed(path);
        else if (!gApplState.InitFinished && BackupIni() != 0)
            TraceMsg(0, "ReadWriteIni: ZOLVOLD.INI not refreshed\n");
    }
    if (write || parts != nullptr)
        return r;
    return ReadMasterDefault(r);
}

int ReadWriteZolvexIni(int write)
{
    int r = 0;
    if (IsNetworkOpen() && OpenNetworkMedium() != 0) {
        r = ReadWriteIni(write, OpenNetworkMedium());
        if (!write)
            return r;
    }
    r = ReadWriteIni(write, 0);
    if (write && r == 0 && gApplState.InitFinished && !gApplState.ShuttingDown)
        NotifyInstances(INSTANCE_INI_CHANGED);
    return r;
}

std::filesystem::path KonfigFileName(const std::filesystem::path& spec)
{
    const std::string name = spec.filename().string();
    if (name.find('.') != std::string::npos)
        return spec;
    std::filesystem::path out = spec;
    out += ".KNF";
    return out;
}

int SaveKonfigEntry(const std::filesystem::path& spec)
{
    const std::filesystem::path path = KonfigFileName(spec);
    const int r = ReadWriteConfigFileSel(path, 1, nullptr);
    if (r != 0)
        return r;
    std::snprintf(gKonfigName, sizeof gKonfigName, "%.31s", path.filename().c_str());
    return 0;
}

std::vector<unsigned char> SaveVarSnapshot()
{
    std::vector<unsigned char> block;
    // The variables are kept as they are in memory: each one's natural
    // bytes, fonts and file references whole.
    for (int i = 0; VarSaveMap[i].Name != nullptr; ++i)
        knf::AppendVarBytes(VarSaveMap[i], block);
    return block;
}

void RestoreVarSnapshot(std::vector<unsigned char>& block)
{
    size_t at = 0;
    for (int i = 0; VarSaveMap[i].Name != nullptr && at < block.size(); ++i) {
        const size_t n = knf::VarBytes(VarSaveMap[i]).size();
        if (at + n > block.size())
            break;
        knf::SetVarBytes(VarSaveMap[i], std::span<const uint8_t>(block.data() + at, n));
        at += n;
    }
    FreeVarSnapshot(block);
}

void FreeVarSnapshot(std::vector<unsigned char>& block)
{
    block.clear();
    block.shrink_to_fit();
}

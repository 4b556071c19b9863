// The directories of the start: the program directory, the user data
// directory with its configuration, and this instance's temporary
// directory, which is Temp below the user data directory or the first
// Temp_%d that no running instance holds.
#include "SOURCE/shell/ApplStart.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CrashHandling.h"
#include "SOURCE/base/InstanceMarkers.h"
#include "SOURCE/base/Trace.h"
#include "platform/os/Dirs.h"
#include "platform/os/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

std::filesystem::path ChooseTempDir()
{
    const std::filesystem::path base = GetUserDataDir();
    std::filesystem::path dir = base / "Temp";
    for (int n = 1; n < 999 && IsTempDirOfLiveInstance(dir); ++n)
        dir = base / ("Temp_" + std::to_string(n));
    return dir;
}

} // namespace

bool InitDirectories()
{
    gApplSetup.ZOLVEXDir = os::ExecutableDir();
    gApplSetup.APPDATADir = GetUserDataDir();
    gApplSetup.HOMECONFIGDir = gApplSetup.APPDATADir / "Config";
    gApplSetup.CONFIGDir = gApplSetup.HOMECONFIGDir;
    const std::filesystem::path dir = ChooseTempDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "zolvex32: the temporary directory %s can not be created: %s\n", dir.c_str(),
                     ec.message().c_str());
        return false;
    }
    gApplSetup.TEMPDir = dir;
    // The crash marker's path is taken now that TEMPDir is known.
    TopLevelExceptionFilter();
    return true;
}

int RenameAutoKonfSet(const std::filesystem::path& configDir)
{
    const auto set = os::FindFileNoCase(configDir, "AUTOKONF.SET");
    if (!set)
        return 0;
    const auto existing = os::FindFileNoCase(configDir, "AUTOKONF.INI");
    const std::filesystem::path target = existing ? *existing : configDir / "AUTOKONF.INI";
    // rename replaces the target in one step; on failure both stay.
    if (std::rename(set->c_str(), target.c_str()) != 0) {
        TraceMsg(0, "AUTOKONF.SET can not replace %s: %s\n", target.c_str(), std::strerror(errno));
        return -1;
    }
    return 0;
}

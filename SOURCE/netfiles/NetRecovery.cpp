// Network name file and recovery copy.
#include "SOURCE/netfiles/NetRecovery.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetFilesOp.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/views/StatusBar.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

constexpr int kTxtWritingNameFile = 207;
constexpr int kTxtFileError = 1341;
constexpr const char* kRecoveryPrefix = "Recovery_";

// Writes the whole text to a new file; false on any failure.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& text)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && written;
}

} // namespace

int WriteNetNameFile()
{
    if (!IsNetworkOpen()) {
        TraceMsg(0, "NETNAME.TXT not written: no network is open\n");
        return -1;
    }
    std::filesystem::path tempDir;
    if (MakeSubDir(GetUserDataDir(), "Temp", &tempDir, 1, 0) != 0)
        return -1;
    const std::filesystem::path txt = tempDir / "NETNAME.TXT";
    const std::filesystem::path old = tempDir / "NETNAME.OLD";
    std::error_code ec;
    std::filesystem::remove(old, ec);
    std::filesystem::rename(txt, old, ec);
    StatusBarText(0, GetStr1(kTxtWritingNameFile), txt.c_str());
    char path[512] = "";
    BuildPath(gNetzMngr->NetName(), gNetzMngr->NetDir(), path, sizeof path);
    if (!WriteWholeFile(txt, path)) {
        ReportFileError(GetStr1(kTxtFileError), txt.c_str());
        return -1;
    }
    return 0;
}

int SaveNetworkRecoveryCopy()
{
    if (!IsNetworkOpen()) {
        TraceMsg(0, "*** No network open: no recovery copy needed\n");
        return 0;
    }
    std::filesystem::path target;
    if (MakeTempDir(gApplSetup.TEMPDir, kRecoveryPrefix, &target) != 0) {
        TraceMsg(0, "*** Recovery copy of network \"%s\" NOT written: no directory for it\n",
                 gNetzMngr->NetName());
        return -1;
    }
    const std::string name = gNetzMngr->NetName();
    const int r = NetFilesOp(NETOP_COPY, 0, name.c_str(), gNetzMngr->NetDir(), name.c_str(), target);
    // Without its main file the copy holds no network.
    const std::filesystem::path main = NetFileName(0, name.c_str(), target);
    if (r != 0 || main.empty() || !std::filesystem::exists(main)) {
        TraceMsg(0, "*** Recovery copy of network \"%s\" NOT written completely to \"%s\" (%d)\n", name.c_str(),
                 target.c_str(), r);
        return -1;
    }
    TraceMsg(0, "*** Recovery copy of network \"%s\" written to \"%s\"\n", name.c_str(), target.c_str());
    return 0;
}

// Instance markers and the rescue of crashed instances' trace files.
// A directory belongs to a live instance when another process holds the
// flock on its lock file; such a directory is left exactly as it is.
#include "SOURCE/base/InstanceMarkers.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* const kErrorMarker = "INSTERR.BIN";
const char* const kAliveMarker = "INSTLIVE.BIN";
const char* const kLockName = "ZOLVEX.LCK";

// The instance's lock lives until the process ends (the lock ends with the
// process), so it is never destroyed with the static objects.
os::LockFile& InstanceLock()
{
    static os::LockFile* const lock = new os::LockFile();
    return *lock;
}

void WriteMarker(const char* name)
{
    if (gApplSetup.TEMPDir.empty())
        return;
    std::ofstream(gApplSetup.TEMPDir / name, std::ios::binary) << ' ';
}

void RemoveMarker(const fs::path& dir, const char* name)
{
    std::error_code ec;
    fs::remove(dir / name, ec);
}

bool SameDir(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    if (fs::equivalent(a, b, ec))
        return true;
    return a.lexically_normal() == b.lexically_normal();
}

// The trace file's name in every instance directory.
std::string TraceFileName()
{
    if (gCmndLine && gCmndLine->IsGiven(CMDOPT_L))
        return gCmndLine->Text(CMDOPT_L);
    return "ZOLVEX.Log";
}

constexpr int kNoFreeErrorName = -1;

// Moves the trace file (or the previous one) of `dir` to the first free
// Error%03d.log (000 to 998); gives the rename's result, kNoFreeErrorName
// when all those names are taken: then nothing is moved, so no earlier
// rescued file is overwritten.
int RescueTraceFile(const fs::path& dir, bool traceItself)
{
    fs::path from = dir / (traceItself ? TraceFileName() : std::string("ZOLVOLD.Log"));
    char name[32] = "";
    for (int i = 0; i < 999 && !name[0]; ++i) {
        char candidate[32];
        std::snprintf(candidate, sizeof candidate, "Error%03d.log", i);
        if (!os::PathExists(dir / candidate))
            std::snprintf(name, sizeof name, "%s", candidate);
    }
    if (!name[0]) {
        TraceMsg(0, "No free name Error000.log .. Error998.log in \"%s\"; \"%s\" is not rescued\n",
                 dir.string().c_str(), from.string().c_str());
        return kNoFreeErrorName;
    }
    fs::path to = dir / name;
    TraceMsg(1, "Rename \"%s\" to \n       \"%s\"\n", from.string().c_str(), to.string().c_str());
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec ? ec.value() : 0;
}

// Looks at one instance directory; gives 1 when a trace file was rescued.
int CheckInstanceDir(const fs::path& dir)
{
    bool own = SameDir(dir, gApplSetup.TEMPDir);
    if (!own && IsTempDirOfLiveInstance(dir))
        return 0;
    bool rescue = false;
    bool traceItself = false;
    fs::path errorMarker = dir / kErrorMarker;
    if (os::PathExists(errorMarker)) {
        TraceMsg(1, "found Errorfile %s\n", errorMarker.string().c_str());
        RemoveMarker(dir, kErrorMarker);
        rescue = true;
    }
    fs::path aliveMarker = dir / kAliveMarker;
    if (rescue || os::PathExists(aliveMarker)) {
        rescue = true;
        if (own) {
            TraceMsg(1, "found unused ALIVEFILENAME in own instance%s\n", aliveMarker.string().c_str());
        } else {
            traceItself = true;
            TraceMsg(1, "found unused ALIVEFILENAME %s\n", aliveMarker.string().c_str());
            RemoveMarker(dir, kAliveMarker);
        }
    }
    if (!rescue)
        return 0;
    int result = RescueTraceFile(dir, traceItself);
    if (result != 0 || TraceRenameResult() != 0)
        BaseMessage(GetStr1(2349), result, TraceRenameResult());
    return result == kNoFreeErrorName ? 0 : 1;
}

} // namespace

bool LockInstanceTempDir()
{
    if (gApplSetup.TEMPDir.empty())
        return false;
    fs::path lock = gApplSetup.TEMPDir / kLockName;
    if (InstanceLock().IsHeld() && InstanceLock().Path() == lock)
        return true;
    return InstanceLock().Acquire(lock);
}

bool IsTempDirOfLiveInstance(const fs::path& dir)
{
    return os::IsLockedByOther(dir / kLockName);
}

void WriteInstanceErrorFile()
{
    WriteMarker(kErrorMarker);
}

namespace {
// Set when the user ends the program in answer to an internal error.
bool sgEndOnError = false;
} // namespace

void MarkInstanceAlive()
{
    sgEndOnError = false;
    WriteMarker(kAliveMarker);
    if (!gApplSetup.TEMPDir.empty())
        RemoveMarker(gApplSetup.TEMPDir, kErrorMarker);
}

void NoteEndOnError()
{
    sgEndOnError = true;
}

void RemoveInstanceAliveFile()
{
    if (gApplSetup.TEMPDir.empty())
        return;
    RemoveMarker(gApplSetup.TEMPDir, kAliveMarker);
    // An orderly end is told as such at the next start, whatever internal
    // errors the session reported and went on after; an end the user chose
    // in answer to an error keeps the error's marker for the rescue.
    if (!sgEndOnError)
        RemoveMarker(gApplSetup.TEMPDir, kErrorMarker);
}

void CheckCrashedInstances()
{
    fs::path base = GetUserDataDir();
    int rescued = 0;
    if (os::PathExists(base / "Temp"))
        rescued += CheckInstanceDir(base / "Temp");
    for (int n = 1; n < 999; ++n) {
        fs::path dir = base / ("Temp_" + std::to_string(n));
        if (!os::PathExists(dir))
            break;
        rescued += CheckInstanceDir(dir);
    }
    if (rescued > 0)
        BaseMessageTxt(2350);
    MarkInstanceAlive();
}

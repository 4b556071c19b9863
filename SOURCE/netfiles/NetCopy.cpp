// Whole-network operations on top of the per-type file operations.
#include "SOURCE/netfiles/NetCopy.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetFilesOp.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <strings.h>

namespace {

constexpr const char* kOldNetName = "Z-OLD-";

std::string Trimmed(const char* text)
{
    std::string s = text ? text : "";
    const size_t first = s.find_first_not_of(' ');
    const size_t last = s.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

bool IsOpenNetwork(const std::string& name, const std::filesystem::path& dir)
{
    return gNetzMngr && gNetzMngr->mIsOpen && strcasecmp(gNetzMngr->NetName(), name.c_str()) == 0 &&
           std::filesystem::weakly_canonical(gNetzMngr->NetDir()) == std::filesystem::weakly_canonical(dir);
}

} // namespace

int MoveNetToOld(const char* netName, const std::filesystem::path& dir, int* yesToAll)
{
    const std::string name = Trimmed(netName);
    if (IsOpenNetwork(name, dir)) {
        BaseMessage("Das geöffnete Netz \"%s\" kann nicht verschoben werden.", name.c_str());
        return -1;
    }
    const bool ask = gBatchMode == 0 && !(yesToAll && *yesToAll);
    if (ask) {
        const int answer = BaseAsk("Ja", "Nein", yesToAll ? "Ja, alle" : nullptr, nullptr,
                                   "Das Netz \"%s\" in \"%s\" nach \"%s\" verschieben?", name.c_str(),
                                   dir.c_str(), kOldNetName);
        if (answer == 1)
            return -1;
        if (answer == 2 && yesToAll)
            *yesToAll = 1;
    }
    return NetFilesOp(NETOP_MOVE, 0, name.c_str(), dir, kOldNetName, dir) == 0 ? 0 : -1;
}

int CopyNetwork(const char* srcName, const std::filesystem::path& srcDir, const char* dstName,
                const std::filesystem::path& dstDir)
{
    const int saved = gBatchMode;
    gBatchMode = 1; // the copy replaces the target's files without asking
    const int result = NetFilesOp(NETOP_COPY, 0, srcName, srcDir, dstName, dstDir);
    gBatchMode = saved;
    return result == 0 ? 0 : -1;
}

int CheckNetFiles(const char* netName, const std::filesystem::path& dir, int)
{
    const std::filesystem::path main = NetFileName(0, Trimmed(netName).c_str(), dir);
    std::error_code ec;
    if (main.empty() || !std::filesystem::is_regular_file(main, ec)) {
        TraceMsg(1, "CheckNetFiles: no network \"%s\" in \"%s\"\n", netName ? netName : "", dir.c_str());
        return -1;
    }
    std::FILE* f = std::fopen(main.c_str(), "rb");
    if (!f)
        return -1;
    std::fclose(f);
    return 0;
}

int OpenNet(const char* netName, const std::filesystem::path& dir)
{
    TraceMsg(0, "OpenNet(\"%s\", \"%s\"): opening a network is not available\n", netName ? netName : "",
             dir.c_str());
    return -1;
}

int WriteNetLogEvent(const char* netName, const std::filesystem::path& dir, int action, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    TraceMsg(0, "WriteNetLogEvent(\"%s\", \"%s\", %d, \"%s\"): the network log is not available\n",
             netName ? netName : "", dir.c_str(), action, text);
    return -1;
}

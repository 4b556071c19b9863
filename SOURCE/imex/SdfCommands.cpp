// The built-in SDF and CSV commands: the run options each one sets for
// its run (restored afterwards), the files of a run the command line
// names, and the SDF run itself.
#include "SOURCE/imex/SdfCommands.h"

#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr int kCmdSdfMenu = 20309;

// The run of the command line: an export of the open network into the
// file of E, an import from the file of F into the network of N.
int SdfRunFromCmdLine(int IsImport)
{
    CCmdLineInfo& cmd = *gCmndLine;
    if (!IsImport) {
        if (!gNetzMngr || !IsNetworkOpen()) {
            TraceMsg(0, "RunSdfCommand: no network is open to export\n");
            return -1;
        }
        const std::filesystem::path file = cmd.GetPath(CMDOPT_E);
        return RunImex(-1, 0, 1, IMEXKIND_SDF, gNetzMngr->NetDir(), gNetzMngr->NetName(), file.parent_path(),
                       file.filename().c_str());
    }
    char netName[260];
    std::snprintf(netName, sizeof netName, "%s", cmd.Text(CMDOPT_N));
    StripNetExtension(netName);
    const std::filesystem::path file = cmd.GetPath(CMDOPT_F);
    return RunImex(-1, 1, 0, IMEXKIND_SDF, cmd.Option(CMDOPT_N).Dir, netName, file.parent_path(),
                   file.filename().c_str());
}

} // namespace

int RunSdfCommand(int IsImport, int Delimited)
{
    if (!gCmndLine) {
        TraceMsg(0, "RunSdfCommand: the interactive run of the built-in SDF exchange is not available\n");
        NotAvailableNote("ZOLVEX-SDF", kCmdSdfMenu);
        return IMEX_NOT_AVAILABLE;
    }
    const IMEXRunOptions saved = gIMEXRunOptions;
    gIMEXRunOptions.Reset();
    if (IsImport) {
        gIMEXRunOptions.Set(SDF_DRAWING_OBJS_AT, 1);
        gIMEXRunOptions.Set(SDF_TABLE_TYPES_AT, 1);
    } else {
        gIMEXRunOptions.Set(SDF_DELIMITED_AT, Delimited);
    }
    const int result = SdfRunFromCmdLine(IsImport);
    gIMEXRunOptions = saved;
    return result;
}

// The command-line actions after the start, as far as they are built: the
// network of option N is checked and opened.
#include "SOURCE/shell/ApplStart.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netmodel/NetzManager.h"

namespace {

constexpr int kTxtNotOpened = 2742;
constexpr int kTxtBadFiles = 2745;

// Opens the network of option N; -1 after a message when its files are not
// usable or it could not be opened.
int OpenNetworkOfN(CCmdLineInfo& cmd)
{
    const char* name = cmd.Text(CMDOPT_N);
    const std::filesystem::path& dir = cmd.Option(CMDOPT_N).Dir;
    const int readOnly = cmd.IsGiven(CMDOPT_READONLY);
    if (CheckNetFiles(name, dir, 1) != 0) {
        gApplState.BatchJobRunning = 0;
        MessageDlog(GetStr1(kTxtBadFiles), (dir / name).c_str());
        return -1;
    }
    if (gNetzMngr->OpenNetwork(name, dir, readOnly) != 0 || !IsNetworkOpen()) {
        gApplState.BatchJobRunning = 0;
        MessageDlog(GetStr1(kTxtNotOpened), name);
        return -1;
    }
    TraceMsg(0, "RunPostStartCommands: network \"%s\" opened from %s\n", name, dir.c_str());
    return 0;
}

} // namespace

int RunPostStartCommands(CCmdLineInfo* CmndLine)
{
    if (!CmndLine || !gNetzMngr)
        return 0;
    int result = 0;
    if (CmndLine->IsValid(CMDOPT_N))
        result = OpenNetworkOfN(*CmndLine);
    if (CmndLine->IsGiven(CMDOPT_X) || CmndLine->IsGiven(CMDOPT_R) || CmndLine->IsGiven(CMDOPT_Z) ||
        CmndLine->IsGiven(CMDOPT_COMMAND1))
        TraceMsg(0, "RunPostStartCommands: import, last network, object search and menu commands of the command "
                    "line are not run: not available yet\n");
    return result;
}

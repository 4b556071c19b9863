// What this instance does with a message of another instance or program.
#include "SOURCE/shell/InstanceNotify.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/CmdLineActions.h"
#include "SOURCE/shell/InputHelpers.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/SubWinMgr.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr int kTxtObjDefsChanged = 3597;
constexpr size_t kNameSize = 260;

// Sets a flag for the duration of a scope, whatever path leaves it.
class FlagScope {
public:
    FlagScope(int& flag, int value) : mFlag(flag), mSaved(flag) { mFlag = value; }
    ~FlagScope() { mFlag = mSaved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    int& mFlag;
    int mSaved;
};

int sHandling = 0;

struct NetPath {
    std::filesystem::path dir;
    char name[kNameSize] = "";
};

NetPath SplitNetPath(const char* text)
{
    NetPath p;
    PathToDirAndName(text, p.dir, p.name, sizeof p.name);
    return p;
}

// The network named by the text is the one open here (name in any case).
bool HoldsNetwork(const char* text)
{
    if (!IsNetworkOpen())
        return false;
    const NetPath p = SplitNetPath(text);
    return strcasecmp(p.name, gNetzMngr->NetName()) == 0 && CompareDirs(p.dir, gNetzMngr->NetDir()) == 0;
}

void RunCommandLineText(const char* text)
{
    CCmdLineInfo cmd;
    cmd.ParseLine(text);
    cmd.ReadControlFile();
    RunPostStartCommands(&cmd);
}

// Before the action: the open and show commands bring this instance to the
// front; a changed configuration file must be this instance's own; a
// message naming a configuration directory must name this instance's.
// False when the message stops here.
bool PassesCheck(int number, const char* text)
{
    switch (number) {
    case DDE_COMMAND_OPEN:
    case DDE_COMMAND_SHOW:
        PopUpTaskWin();
        return true;
    case INSTANCE_INI_CHANGED:
        return IniPathFor(0).string() == text;
    case DDE_COMMAND_QUIT:
    case INSTANCE_SHOW_IF_OPEN:
    case INSTANCE_CONFIRM_SHOW:
    case INSTANCE_CLOSE_QUERY:
    case INSTANCE_NOTIFY_FILEOPEN:
    case INSTANCE_BOOT_QUERY:
        return true;
    default:
        return CompareDirs(std::filesystem::path(text), gApplSetup.CONFIGDir) == 0;
    }
}

// A network is named without the extension of its main file; a program
// handing over the main file's path gets the network, as on the command
// line.
void StripNetExtension(char* name)
{
    const size_t n = std::strlen(name);
    if (n > 4 && strcasecmp(name + n - 4, ".ZLX") == 0)
        name[n - 4] = '\0';
}

void OpenNetworkOf(const char* text)
{
    TraceMsg(0, "HandleCopyData: Received DDE_COMMAND_OPEN\n");
    NetPath p = SplitNetPath(text);
    StripNetExtension(p.name);
    if (CheckNetFiles(p.name, p.dir, 1) == 0)
        (void)OpenNet(p.name, p.dir);
}

void QuitHere()
{
    TraceMsg(0, "HandleCopyData: Received DDE_COMMAND_QUIT\n");
    // No log-entry dialog interrupts the close.
    int& showLogEntry = gOptn.ShowLogEntryDlog;
    FlagScope quiet(showLogEntry, 0);
    ExitApplication();
}

void ReloadConfiguration()
{
    if (!gApplState.InitFinished || IsApplBusy())
        return;
    TraceMsg(0, "HandleCopyData: Received INSTANCE_INI_CHANGED\n");
    {
        FlagScope reload(gIniReloadFromOther, 1);
        if (ReadWriteZolvexIni(0) != 0)
            TraceMsg(0, "HandleCopyData: the configuration file was not read again\n");
    }
    gSubWinMgr.UpdateSubs(0);
}

void ShowIfOpen(const char* text)
{
    TraceMsg(0, "HandleCopyData: Query INSTANCE_SHOW_IF_OPEN for %s\n", text);
    if (!HoldsNetwork(text))
        return;
    TraceMsg(0, "   Sending INSTANCE_CONFIRM_SHOW\n");
    SendDDEMessage(1, INSTANCE_CONFIRM_SHOW, nullptr);
    PopUpTaskWin();
}

void AddOpenedElsewhere(const char* text)
{
    TraceMsg(0, "HandleCopyData: INSTANCE_NOTIFY_FILEOPEN %s\n", text);
    const NetPath p = SplitNetPath(text);
    (void)AddRecentFile(p.dir, (std::string(p.name) + ".ZLX").c_str()); // reports an over-long path
    ConstructMenuTree();
}

void Act(int number, const char* text, int& answer)
{
    switch (number) {
    case DDE_COMMAND_OPEN:
        OpenNetworkOf(text);
        break;
    case DDE_COMMAND_QUIT:
        QuitHere();
        break;
    case INSTANCE_BIBS_CHANGED:
        TraceMsg(0, "HandleCopyData: INSTANCE_BIBS_CHANGED %s\n", text);
        CloseAllTypeTables();
        break;
    case INSTANCE_OBJDEFS_CHANGED:
        MessageDlogTxt(kTxtObjDefsChanged);
        break;
    case INSTANCE_INI_CHANGED:
        ReloadConfiguration();
        break;
    case INSTANCE_SHOW_IF_OPEN:
        ShowIfOpen(text);
        break;
    case INSTANCE_CONFIRM_SHOW:
        TraceMsg(0, "HandleCopyData: Received INSTANCE_CONFIRM_SHOW\n");
        gOpenElsewhere = 1;
        break;
    case INSTANCE_NOTIFY_FILEOPEN:
        AddOpenedElsewhere(text);
        break;
    case INSTANCE_BOOT_QUERY:
        if (gApplState.InitFinished)
            answer = 0;
        break;
    default:
        break;
    }
}

} // namespace

int HandleCopyData(int number, const char* text, int& answer)
{
    if (sHandling)
        return 0;
    FlagScope handling(sHandling, 1);
    answer = 1;
    if (!text)
        text = "";
    if (number == DDE_COMMAND_LINE) {
        RunCommandLineText(text);
        return 0;
    }
    if (PassesCheck(number, text))
        Act(number, text, answer);
    return 0;
}

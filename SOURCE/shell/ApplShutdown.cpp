// The program's end, in the order the rest relies on: the network is closed
// and the configuration written before any manager is deleted; the language
// library is released and the trace file closed last. Every step of a
// subsystem that is not built yet says so in the trace.
#include "SOURCE/shell/ApplStart.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/InstanceMarkers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/MgparHeader.h"
#include "SOURCE/catalogs/FreeTypeTables.h"
#include "SOURCE/dialogs/StartDlogs.h"
#include "SOURCE/draw/VectorFont.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/ApplObjects.h"
#include "SOURCE/shell/ConfigUserLock.h"
#include "SOURCE/shell/Digitizer.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/LanguageDll.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/shell/StaticDbfs.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/GrafWinPict.h"
#include "SOURCE/views/GrafWinSplash.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WindowMenu.h"
#include "SOURCE/watch/WatchFolder.h"

namespace {

// The status bar's text while the program ends.
constexpr int kTxtEnding = 1371;

void NotYet(const char* step)
{
    TraceMsg(1, "ShutdownApplication: %s: not available yet\n", step);
}

// The printer records of the graphic window and of the table editor, after
// the configuration has stored them.
void ReleasePrintRecords()
{
    for (CPrintRec* printer : {gGrafPrinter, gEdiPrinter})
        if (printer)
            printer->FreeRecord();
    TraceMsg(1, "ShutdownApplication: print records released\n");
}

// Writes the configuration; a failed write is traced and shown (the old
// file stays).
void WriteConfiguration()
{
    const int written = ReadWriteZolvexIni(1);
    if (written == 0) {
        TraceMsg(1, "ShutdownApplication: configuration written\n");
    } else {
        TraceMsg(0, "ShutdownApplication: the configuration file is not written (%d)\n", written);
        ReportReadWriteError((gApplSetup.CONFIGDir / "ZOLVEX.INI").c_str());
    }
}

// The tables an outside calculation still has released are taken back: the
// program ends without waiting for it, and the parameter file and the close
// read and write the tables.
void TakeBackReleasedTables()
{
    if (!IsNetworkOpen() || !gNetzMngr->mFilesReleased)
        return;
    StopCalcTimer();
    TraceMsg(0, "ShutdownApplication: the program ends while an outside calculation runs\n");
    if (gNetzMngr->ReacquireAllFiles() != 0)
        TraceMsg(0, "ShutdownApplication: the network's tables could not all be opened again\n");
}

void CloseNetworkFiles()
{
    EndAllEdiCellEdits(0, 0);
    TakeBackReleasedTables();
    if (IsNetworkOpen() && WriteMgpar() != 0)
        TraceMsg(0, "ShutdownApplication: MGPAR.TXT is not written\n");
    // The window options follow the windows that are registered now.
    SwitchWindows(24);
    // Without mode objects there is no mode to leave.
    if (gModes.OpModes[d_None])
        SetOpMode(d_None);
    TraceMsg(0, "Netzdateien werden geschlossen\n");
    CloseDbfInEdi();
    CloseAllEdiWins();
    CloseAllEditDlgs();
    if (gApplState.InitFinished && gNetzMngr) {
        gNetzMngr->CloseNetwork();
        TraceMsg(1, "ShutdownApplication: network closed\n");
    }
}

} // namespace

void ShutdownApplication()
{
    gApplState.ShuttingDown = 1;
    CloseStartTips();
    LockHandles(0);
    CloseNetworkFiles();
    FreeKatasterNames();
    StatusBarTextIdKeep(kTxtEnding);
    RemoveInstanceAliveFile();
    gStyleMngr.WriteBackStates();
    WriteConfiguration();
    FreePictCache();
    FreeSplash();
    FreeVectorFont(gApplSetup.VfFach);
    FreeVectorFont(gApplSetup.VfLbl);
    NotYet("fonts");
    ReleasePrintRecords();
    if (gOptnDigi.Active)
        DigiStop();
    FreeTypeTables();
    StopWatchFolders(0);
    StopInstanceChannel();
    gSubWinMgr.DeleteAll();
    DeleteVarDlogs();
    DeleteApplObjects();
    gCmndLine.reset();
    ReleaseConfigUserLock();
    gApplState.InitFinished = 0;
    TraceMsg(1, "ShutdownApplication: language library released, trace file closed\n");
    FreeLanguageDll();
    CloseTraceFile();
}

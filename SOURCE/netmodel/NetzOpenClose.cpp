// Closing a network: what changed is written back (tables, scenario and
// graphic files, the rules' name cache, the general parameters) unless the
// network is read-only, then the objects are freed and the per-network
// state reset. Also the rollback of a failed open and the flush of an open
// network.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/ArchiveReaderBG.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/draw/DinTitleBlock.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netfiles/OpenCloseSteps.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/shell/RecentViews.h"
#include "SOURCE/styles/BgFill.h"
#include "SOURCE/styles/Voronoi.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/ContourLines.h"
#include "SOURCE/views/StatusBar.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr int kTxtFlushing = 1429;
constexpr int kTxtFlushed = 1430;
constexpr uint16_t kMainFile = 0;

// The scenarios of the closed network are forgotten.
void ResetSceneList()
{
    while (gSceneList && gSceneList->Count() > 0)
        gSceneList->Remove(0);
}

} // namespace

void CNetzManager::AbortOpen()
{
    CloseAllDB();
    FreeAllObjects();
    ResetSceneList();
    ClearRecentViews();
    gCurMedium = 0;
    SetNodeClassForMedium(0, 0);
    mFilesReleased = 0;
    mIsOpen = 0;
    mGrafReadDamaged = 0;
    mScenesReadDamaged = 0;
    mNetName[0] = '\0';
    mMedium = 0;
    ConstructMenuTree();
}

void CNetzManager::FreeAllObjects()
{
    ClearIDIndexes();
    ClearGlobalConList();
    ClearProjectMap();
    for (uint16_t i = 1; i <= mMaxObj; ++i)
        if (mObjects[i])
            mObjects[i]->Free();
}

void CNetzManager::CloseNetwork()
{
    if (!mIsOpen)
        return;
    WaitForBGArchiveRead();
    CloseAllEditDlgs();
    const bool dirValid = HasNetDir() != 0;
    if (dirValid)
        TraceMsg(0, "Closing Network \"%s\"\n", NetFilePath(kMainFile).c_str());
    else
        TraceMsg(0, "Closing Network \n");
    const bool write = dirValid && !mReadOnly;
    // The Voronoi areas, the background fill, the contour lines and the
    // online map's image belong to the network's objects.
    FreeVoronoi();
    FreeBGRaster();
    OnlineMapFree();
    ClearContours();
    // The project list's writer shows its own failure.
    const bool projects = SaveProjectList() == 0;
    // The program's settings and the rules' name cache are not network data;
    // their writers log a failure. The close goes on whatever was written
    // (it has no result), but a file left unwritten is logged.
    (void)ReadWriteZolvexIni(1);
    if (write) {
        // The closing step of the network files logs what it could not do.
        (void)CloseNetworkFiles();
        const bool scenes = ReadWriteScenes(1, nullptr, 0) == 0;
        const bool graf = ReadWriteNetGraf(GRAFFILEMNGR, 1) == 0;
        (void)SaveLoadObjectNameCache(1);
        if (!scenes || !graf || !projects)
            TraceMsg(0, "Closing Network: not written:%s%s%s\n", scenes ? "" : " scenario file",
                     graf ? "" : " graphic file", projects ? "" : " project list");
    }
    CloseAllDB();
    FreeAllObjects();
    ResetSceneList();
    ClearObjectRefList();
    if (write) {
        if (WriteGenData() != 0)
            TraceMsg(0, "Closing Network: the general parameters were not written\n");
        TouchMainFile();
    }
    ClearRecentViews();
    ClearDinLegend();
    mNonElectric = 0;
    SetNodeClassForMedium(0, 0);
    mIsOpen = 0;
    mReadOnly = 0;
    mGrafReadDamaged = 0;
    mScenesReadDamaged = 0;
    mGenData->CALCDIRTY = 0;
    mNetName[0] = '\0';
    mMedium = 0;
    gCurMedium = 0;
    gApplSetup.LowMem = mSavedLowMem;
    ConstructMenuTree();
    CloseAllTypeTables();
    RotateAllLogFiles();
}

void CNetzManager::CloseNetworkIfNoDir()
{
    if (mIsOpen && !HasNetDir())
        CloseNetwork();
}

// Rewrites field 1 of the main file's first record unchanged, so that the
// main file carries the time of every close.
void CNetzManager::TouchMainFile()
{
    const std::filesystem::path path = NetFilePath(kMainFile);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec))
        return;
    CDbObj main;
    if (main.Open(path.c_str(), 0) != 0)
        return;
    if (main.RecCount() > 0 && main.ReadRec(0) == 0) {
        char value[256] = "";
        main.GetText(1, value);
        main.PutText(1, value);
        if (main.RewriteRec() != 0)
            TraceMsg(0, "Closing Network: the time of the main file \"%s\" was not updated\n", path.c_str());
    }
    main.Close();
}

int CNetzManager::Flush()
{
    if (!mIsOpen)
        return 0;
    const int projects = SaveProjectList();
    // A cache of the rules' names, not network data; its writer logs a
    // failure.
    if (!mReadOnly)
        (void)SaveLoadObjectNameCache(1);
    // Every table's records are tried; a table that was not written fails
    // the flush at the end.
    const int tables = WriteAllDB();
    StatusBarTextId(0, kTxtFlushing);
    for (uint16_t i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[i];
        if (!mngr || !mngr->HasDB() || !mngr->mDB || !mngr->mDB->HasFile())
            continue;
        const int r = mngr->mDB->Flush();
        if (r < 0)
            return r;
    }
    const int grafFiles = SaveGrafFiles();
    // The program's settings are not network data; their writer logs a
    // failure.
    (void)ReadWriteZolvexIni(1);
    if (tables != 0)
        return tables;
    if (grafFiles != 0)
        return grafFiles;
    if (projects != 0)
        return projects;
    StatusBarTextId(0, kTxtFlushed);
    return 0;
}

int CNetzManager::SaveGrafFiles()
{
    if (!mIsOpen || mReadOnly)
        return 0;
    const int graf = ReadWriteNetGraf(GRAFFILEMNGR, 1);
    const int scenes = ReadWriteScenes(1, nullptr, 0);
    return graf != 0 || scenes != 0 ? -1 : 0;
}

int FlushNetwork()
{
    return gNetzMngr ? gNetzMngr->Flush() : 0;
}

int FlushNetwork2()
{
    return FlushNetwork();
}

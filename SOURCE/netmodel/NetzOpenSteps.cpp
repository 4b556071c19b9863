// Steps of opening a network around reading its tables: the backup copy,
// the network's own configuration file, the structure update of tables
// that differ from their masters (with the columns it adds filled in
// afterwards), and the group members re-linked to their group objects.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/MasterStructs.h"
#include "SOURCE/netfiles/NetFilesOp.h"
#include "SOURCE/netfiles/NetMigrate.h"
#include "SOURCE/netfiles/OpenMigrations.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/KonfigLoad.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/watch/WatchSettings.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kTxtUpdateTables = 1426;
constexpr int kTxtPluralTables = 2314;
constexpr int kTxtDontUpdate = 1955;
constexpr int kTxtLoadNetKnf = 3131;
constexpr int kTxtCheckingGroups = 2683;
// Bits of mOpenHadFlds: columns the tables had before the structure update.
constexpr uint8_t kHadTmess = 1;
constexpr uint8_t kHadIskw5 = 2;
constexpr uint8_t kHadIskw31 = 4;

bool TableHasFld(CKyxObjArr* mngr, const char* name)
{
    return mngr && mngr->HasDB() && mngr->mDB && mngr->mDB->HasFile() && mngr->mDB->FldNo(name) > 0;
}

} // namespace

void CNetzManager::BackupOnOpen()
{
    // A watch-folder job works on its own copies: no backup then.
    if (!gOptn.BackUp || gApplState.BatchJobRunning || gWatchState.WatchFoldersRunning)
        return;
    const int r = BackupNet(mNetName, mNetDir);
    // The failing copy was reported where it failed; the open goes on
    // without a complete backup and the trace says so.
    if (r != 0)
        TraceMsg(0, "OpenNetwork: the backup of \"%s\" to ZBACKUP failed (%d); it is incomplete\n", mNetName, r);
}

void CNetzManager::OfferNetKonfig()
{
    // Settings of the medium that cannot be read keep those in memory; the
    // reader logs why.
    (void)ReadWriteIni(0, mMedium);
    if (!gOptn.LoadNetDepKnfFiles)
        return;
    char name[160];
    std::snprintf(name, sizeof name, "%s.KNF", mNetName);
    std::filesystem::path knf = mNetDir / name;
    if (!os::PathExists(knf))
        return;
    char question[768];
    std::snprintf(question, sizeof question, GetStr1(kTxtLoadNetKnf), knf.c_str());
    if (AskDlog(question, 0) == 1)
        LoadKonfigEntry(knf, gKnfLoadParts);
}

int32_t CNetzManager::CountTablesToUpdate()
{
    return CountNetTablesToUpdate(mNetName, mNetDir);
}

int CNetzManager::UpdateNetTables()
{
    return ::UpdateNetTables(mNetName, mNetDir);
}

int CNetzManager::UpdateTableStructures()
{
    TraceMsg(0, "OpenNetwork: structure update of the tables of \"%s\"\n", mNetName);
    mOpenHadFlds = 0;
    if (TableHasFld(mObjects[KNOMNGR], "TMESS"))
        mOpenHadFlds |= kHadTmess;
    if (TableHasFld(mObjects[ABNMNGR], "ISKW"))
        mOpenHadFlds |= kHadIskw5;
    if (TableHasFld(mObjects[WAEMNGR], "ISKW"))
        mOpenHadFlds |= kHadIskw31;
    // A network without medium has no master structures to compare with.
    if (!mMedium || LoadMasterStructs(nullptr, mMedium) != 0)
        return 0;
    const int32_t count = CountTablesToUpdate();
    int result = 0;
    if (count != 0) {
        StatusBarDefault();
        char question[512];
        std::snprintf(question, sizeof question, GetStr1(kTxtUpdateTables), int(count),
                      count > 1 ? GetStr2(kTxtPluralTables) : "");
        if (Ask4Dlog(gButtonTexts.Continue, GetStr1(kTxtDontUpdate), nullptr, nullptr, "%s", question) == 0) {
            CloseAllDB();
            if (UpdateNetTables() != 0)
                TraceMsg(0, "OpenNetwork: not every table of \"%s\" could be updated\n", mNetName);
            ReadGenData();
            result = OpenAllDB();
        }
    }
    FreeMasterStructs();
    return result;
}

void CNetzManager::MigrateAddedFields()
{
    if (mReadOnly)
        return;
    if (!(mOpenHadFlds & kHadTmess) && TableHasFld(mObjects[KNOMNGR], "TMESS"))
        RunMigrationStep("MigrateTmess", [this] { return MigrateTmess(mObjects[KNOMNGR]->mDB); });
    for (const uint16_t typ : {ABNMNGR, WAEMNGR}) {
        const uint8_t had = typ == ABNMNGR ? kHadIskw5 : kHadIskw31;
        if ((mOpenHadFlds & had) || !TableHasFld(mObjects[typ], "ISKW"))
            continue;
        const char* name = typ == ABNMNGR ? "MigrateIskw(5)" : "MigrateIskw(31)";
        RunMigrationStep(name, [this, typ] { return MigrateIskw(typ, mObjects[typ]->mDB, mObjects[typ]->Name()); });
    }
}

int CNetzManager::InitGroupObjs()
{
    for (uint16_t i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[i];
        if (!mngr || !mngr->Desc() || !mngr->mAlloced)
            continue;
        const bool gis = mngr->Desc()->IsGisObj();
        if (!gis && !mngr->Desc()->IsDrawingObj())
            continue;
        if (gis && mngr->Count() > 0)
            TraceMsg(1, "InitGroupObjs: %s: the update of GIS objects after loading is not available\n",
                     mngr->Name());
        for (int32_t n = 1; n <= mngr->Count(); ++n) {
            if (StatusProgress(100, 1, n, mngr->Count(), GetStr1(kTxtCheckingGroups), mngr->Name()) != 0)
                return -1;
            CCoreGraficObj* obj = mngr->GetObj(n);
            if (gis || !obj || obj->IsDeleted())
                continue;
            if (auto* member = dynamic_cast<CGroupSrvr*>(obj))
                member->CheckGroup();
        }
    }
    return 0;
}

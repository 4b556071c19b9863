// The projects of another network taken into the open network's project
// table: titles and the other columns come over, keys do not, and the
// table import keeps the IDs unique.
#include "SOURCE/netfiles/ProjectMap.h"

#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/elemdlg/LayerWin.h"
#include "SOURCE/imex/DbfImport.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kTxtChooseNet = 1589;
constexpr int kTxtNetFilter = 203;

// The project table of the network the user chooses, or an empty path
// when the dialog is cancelled.
std::filesystem::path AskSourceTable()
{
    FileSpec spec;
    if (gNetzMngr)
        std::snprintf(spec.dirPath, sizeof spec.dirPath, "%s", gNetzMngr->NetDir().c_str());
    if (AskFileOpenNative(spec, FilterPairs(GetStr1(kTxtNetFilter)).c_str(), GetStr2(kTxtChooseNet)) != 0)
        return {};
    StripNetExtension(spec.name);
    return NetFileName(PROJECTMNGR, spec.name, spec.dirPath);
}

} // namespace

int CProjectMap::ImportFromNet()
{
    // A network opened read-only may be in use elsewhere: its table is
    // not written.
    if (gNetzMngr && gNetzMngr->IsReadOnly()) {
        TraceMsg(0, "CProjectMap::ImportFromNet: the network is open read-only; no projects imported\n");
        return 0;
    }
    const std::filesystem::path source = AskSourceTable();
    if (source.empty())
        return 0;
    std::unique_ptr<CDbObj> db(OpenDb(1, nullptr));
    if (!db) {
        TraceMsg(0, "CProjectMap::ImportFromNet: the project table of the open network cannot be opened\n");
        return 0;
    }
    // Every column is matched by name except the key, which stays this
    // network's own.
    std::vector<FldMatch> map(size_t(db->FldCount()) + 1);
    for (FldMatch& entry : map)
        entry.SrcNo = 0;
    if (const int16_t keyNo = db->FldNo("KENNUNG"); keyNo > 0)
        map[size_t(keyNo)].SrcNo = -1;
    // The import reports its own failures; the list is read again in any
    // case, so that it shows what the table holds.
    (void)DbfImportIntoTable(db.get(), db->FldNo("TITEL"), db->FldNo("ID"), source.c_str(), map.data());
    Clear();
    (void)ReadWriteRecs(0, db.get(), 0, 0);
    db->Close();
    db.reset();
    return UpdateLayerWin();
}

int ImportProjects()
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen || !gNetzMngr->Data())
        return 0;
    return gNetzMngr->Data()->ProjectMap().ImportFromNet();
}

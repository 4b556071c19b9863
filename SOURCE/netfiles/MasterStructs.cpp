// Master structures of the element tables: loaded from the master tables,
// compared with a network's tables and applied to them.
#include "SOURCE/netfiles/MasterStructs.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/DbfStructCompare.h"
#include "SOURCE/netfiles/DbfStructUpdate.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kTxtLoadingMedium = 2765;
constexpr int kTxtUpdatingNet = 2290;
constexpr int kTxtUnknownMedium = 3123;
constexpr int kTxtUpdateTables = 1426;
constexpr int kTxtPluralTables = 2314;

// The medium whose structures are loaded, remembered once the start has
// finished (0: none or medium-neutral), and the record count of the
// tables last found to differ.
char sLoadedMedium = 0;
bool sLoaded = false;
long sTotalRecs = 0;

CElementDesc* DescOf(int Typ)
{
    return gElementMngr && gElementMngr->HasDesc(uint16_t(Typ)) ? gElementMngr->Get(uint16_t(Typ)) : nullptr;
}

// A type whose tables are checked against a master structure.
bool HasMasterStruct(CElementDesc* Desc)
{
    return Desc && Desc->DBIfAny() && Desc->HasMasterFile() && Desc->Master()[0];
}

CDbObj* LoadedMaster(int Typ)
{
    CElementDesc* desc = DescOf(Typ);
    CDbObj* master = desc ? *desc->MasterRef() : nullptr;
    return master && master->Dbf() ? master : nullptr;
}

std::string MediumName(char Medium)
{
    const MediumDef* def = gMediaList ? gMediaList->Get(Medium, 1) : nullptr;
    return def ? def->Name : std::string(1, Medium);
}

// File flag: the type's master table lies in the master directory itself,
// outside the medium subdirectories.
constexpr uint32_t kMasterOutsideMedia = 0x10000000;

// The type's master file in Dir for Medium (0: the medium-neutral
// "DEFAULT" subdirectory), without creating directories; empty when there
// is none.
std::string MasterFileIn(const std::filesystem::path& Dir, char Medium, CElementDesc& Desc)
{
    std::filesystem::path sub = Dir;
    if (!(Desc.FileDesc() && (Desc.FileDesc()->mFlags & kMasterOutsideMedia))) {
        const MediumDef* def = Medium && gMediaList ? gMediaList->Get(Medium, 1) : nullptr;
        if (Medium && !def)
            return {};
        sub /= def ? def->Key : "DEFAULT";
    }
    const auto found = os::FindFileNoCase(sub, Desc.Master());
    return found && std::filesystem::is_regular_file(*found) ? found->string() : std::string();
}

// The master file of a type in Dir: the medium's own, else the
// medium-neutral one.
std::string MasterInDir(const std::filesystem::path& Dir, char Medium, CElementDesc& Desc)
{
    std::string path = MasterFileIn(Dir, Medium, Desc);
    if (path.empty() && Medium)
        path = MasterFileIn(Dir, 0, Desc);
    return path;
}

// The master file of a type found by the medium's search, without a
// message: a missing master is only logged here.
std::string SearchMaster(char Medium, int Typ, CElementDesc& Desc)
{
    if (Desc.FileDesc() && (Desc.FileDesc()->mFlags & kMasterOutsideMedia)) {
        for (const std::filesystem::path* dir : {&gApplSetup.CONFIGDir, &gApplSetup.MASTERDir}) {
            const auto found = os::FindFileNoCase(*dir, Desc.Master());
            if (found && std::filesystem::is_regular_file(*found))
                return found->string();
        }
    }
    char name[64];
    std::snprintf(name, sizeof name, "%s", Desc.Master());
    std::string out;
    FindMediumMasterFile(Medium, name, out, Typ != GENMNGR ? 1 : 0);
    return out;
}

// Opens the master file into the type's descriptor with its first record
// in the record buffer and releases the file handle.
void ReadMasterFile(CElementDesc& Desc, const std::string& Path)
{
    CDbObj* master = Desc.MasterStruct();
    if (master->Open(Path.c_str(), 1) != 0) {
        TraceMsg(0, "LoadMasterStructs: the master table \"%s\" cannot be read\n", Path.c_str());
        return;
    }
    if (master->RecCount() > 0)
        master->ReadRec(0);
    if (master->TmpClose() != 0) {
        AssertFailed("Cant Close Master", __FILE__, __LINE__);
        master->Close();
        return;
    }
    *Desc.MasterRef() = master;
    TraceMsg(1, "Reading Struct of MASTER File \"%s\"\n", Path.c_str());
}

bool IsCompactParams(CDbObj& Params)
{
    const int16_t fld = Params.FldNo("COMPACT");
    if (fld <= 0 || Params.RecCount() <= 0)
        return false;
    Params.ReadRec(0);
    return Params.GetBoolFld(fld) != 0;
}

} // namespace

int LoadMasterStructs(const std::filesystem::path* Dir, char Medium)
{
    if (!Dir && !Medium) {
        AssertFailed("Dir || Medium", __FILE__, __LINE__);
        return -1;
    }
    if (gApplState.InitFinished && !Dir && sLoaded && sLoadedMedium == Medium)
        return 0;
    if (gApplState.InitFinished && Medium)
        StatusBarPrintf(GetStr1(kTxtLoadingMedium), MediumName(Medium).c_str());
    FreeMasterStructs();
    TraceMsg(1, "Lese Masterdateien Medium %c\n", Medium ? Medium : ' ');
    for (int typ = 0; gElementMngr && typ <= gElementMngr->Count(); ++typ) {
        CElementDesc* desc = DescOf(typ);
        if (!HasMasterStruct(desc))
            continue;
        std::string path;
        if (Dir)
            path = MasterInDir(*Dir, Medium, *desc);
        else
            path = SearchMaster(Medium, typ, *desc);
        if (path.empty()) {
            TraceMsg(1, "Vorlagedatei %s Medium %c \"%s\" nicht gefunden\n", desc->Name(), Medium ? Medium : ' ',
                     Dir ? (*Dir / desc->Master()).c_str() : desc->Master());
            continue;
        }
        ReadMasterFile(*desc, path);
    }
    // Structures loaded from a given directory are not those of the
    // medium's search, so they are never answered from memory.
    sLoaded = gApplState.InitFinished && !Dir;
    sLoadedMedium = Medium;
    return 0;
}

void FreeMasterStructs()
{
    sLoaded = false;
    if (!gElementMngr)
        return;
    TraceMsg(1, "Freeing Masterstructs\n");
    for (int typ = 0; typ <= gElementMngr->Count(); ++typ) {
        CElementDesc* desc = DescOf(typ);
        if (!desc || !*desc->MasterRef())
            continue;
        *desc->MasterRef() = nullptr;
        desc->MasterStruct()->Close();
    }
}

int UpdateFileOfType(const char* Path, int Typ)
{
    CDbObj* master = LoadedMaster(Typ);
    return master ? FileNeedsUpdate(Path, master->Dbf(), Typ, 1, 0) : 0;
}

int UpdateNetTables(const char* NetName, const std::filesystem::path& Dir, std::vector<std::string>* Failed)
{
    TraceMsg(1, "Updating Netz %s\n", NetName ? NetName : "");
    StatusBarPrintf(GetStr1(kTxtUpdatingNet), NetName ? NetName : "");
    StatusResetPos();
    StatusSetMax(sTotalRecs);
    int failed = 0;
    for (int typ = 0; gElementMngr && typ <= gElementMngr->Count(); ++typ) {
        if (!LoadedMaster(typ))
            continue;
        const std::filesystem::path path = NetFileName(uint16_t(typ), NetName, Dir);
        if (!path.empty() && UpdateFileOfType(path.c_str(), typ) < 0) {
            ++failed;
            if (Failed)
                Failed->push_back(path.string());
        }
    }
    StatusBarDefault();
    if (failed)
        TraceMsg(0, "UpdateNetTables: %d tables of \"%s\" could not be updated\n", failed, NetName ? NetName : "");
    return failed ? -1 : 0;
}

int UpdateUserMasterFiles(const std::filesystem::path& Dir, char Medium)
{
    int failed = 0;
    for (int typ = 0; gElementMngr && typ <= gElementMngr->Count(); ++typ) {
        CElementDesc* desc = DescOf(typ);
        if (!desc || !LoadedMaster(typ))
            continue;
        const std::string path = MasterFileIn(Dir, Medium, *desc);
        if (!path.empty() && UpdateFileOfType(path.c_str(), typ) < 0) {
            TraceMsg(0, "UpdateUserMasterFiles: \"%s\" not updated\n", path.c_str());
            ++failed;
        }
    }
    return failed ? -1 : 0;
}

int LoadNetMasterStructs(const char* NetName, const std::filesystem::path& Dir)
{
    const std::filesystem::path path = NetFileName(GENMNGR, NetName, Dir);
    CDbObj params;
    if (path.empty() || params.Open(path.c_str(), 1) != 0)
        return -1;
    char medium[256] = {};
    const int16_t fld = params.FldNo("MEDI");
    if (fld > 0 && params.RecCount() > 0) {
        params.ReadRec(0);
        params.GetText(fld, medium);
    }
    params.Close();
    if (!medium[0] || !gMediaList || !gMediaList->Get(medium[0], 1)) {
        MessageDlogTxt(kTxtUnknownMedium);
        return -1;
    }
    return LoadMasterStructs(nullptr, medium[0]);
}

int CountNetTablesToUpdate(const char* NetName, const std::filesystem::path& Dir)
{
    sTotalRecs = 0;
    int count = 0;
    for (int typ = 1; gElementMngr && typ <= gElementMngr->Count(); ++typ) {
        if (typ == FREMDMNGR || !HasMasterStruct(DescOf(typ)) || !LoadedMaster(typ))
            continue;
        const std::filesystem::path path = NetFileName(uint16_t(typ), NetName, Dir);
        // A table of another format is left to the step that reads it,
        // which tells the user once; counting passes over it silently.
        if (path.empty() || !os::PathExists(path) || !CanReadFile(path.c_str(), 1) || !IsDBFFile(path.c_str()))
            continue;
        CDbObj table;
        if (table.Open(path.c_str(), 1) != 0)
            continue;
        if (typ == GENMNGR && IsCompactParams(table)) {
            TraceMsg(1, "CountNetTablesToUpdate: \"%s\" is a compacted network\n", NetName ? NetName : "");
            sTotalRecs = 0;
            return 0;
        }
        if (CompareTableWithMaster(typ, &table) != 0) {
            sTotalRecs += table.RecCount();
            ++count;
        }
        table.Close();
    }
    return count;
}

int CheckNetStructures(const char* NetName, const std::filesystem::path& Dir)
{
    if (LoadNetMasterStructs(NetName, Dir) != 0)
        return -1;
    const int n = CountNetTablesToUpdate(NetName, Dir);
    if (n <= 0)
        return n;
    char question[512];
    std::snprintf(question, sizeof question, GetStr1(kTxtUpdateTables), n, n >= 2 ? GetStr2(kTxtPluralTables) : "");
    if (AskDlog(question, 0) == 1 && UpdateNetTables(NetName, Dir) != 0)
        return -1;
    return n;
}

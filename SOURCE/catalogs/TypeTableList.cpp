// The list of the catalogue table definitions, built in its fixed order:
// the order gives every table its catalogue index and the element types
// registered for the catalogue files their manager indices.
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/catalogs/TypeTableKinds.h"
#include "SOURCE/catalogs/TypeTableRules.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CFldRef.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

std::array<CTypeTableDef*, TABLELISTCOUNT + 1> gTypeTableList{};

namespace {

struct TableRow {
    const char* IDTag;
    int32_t Title;
    int16_t Mngr;
    const char* File;
    char Letter;
    const char* Ext;
    int16_t IDFld;
    int16_t NameFld;
    int32_t Dlg;
    uint32_t Attribs;
    int32_t SelectDlg;
};

constexpr TableRow kTables[TABLELISTCOUNT] = {
    {"PROJECT", 2374, 13, "", 'O', "DBF", 3, 1, 156, 0x1010000, 0},
    {"LAYER", 3120, 0, "ALTYPEN.DBF", 'E', "TBL", 1, 2, 0, 0x3000000, 0},
    {"PIPETYPE", 725, 0, "ROHRTYP.DBF", 'R', "TBL", 8, 0, 155, 0x1010000, 0},
    {"PUMPTYPE", 2182, 0, "PUMTABLE.DBF", 'P', "TBL", 1, 0, 153, 0x18000000, 0},
    {"CONSPROFILE", 2241, 0, "PROFIL.DBF", 'V', "TBL", 1, 85, 154, 0x20000000, 0},
    {"CABLETYPE", 2981, 0, "CABLES.DBF", 'C', "TBL", 1, 0, 177, 0x19010000, 0},
    {"TRANSFRMRTYPE", 2982, 0, "Trafos.DBF", 'T', "TBL", 1, 0, 178, 0x19000000, 0},
    {"GENERATORTYPE", 2983, 0, "Genertrs.DBF", 'G', "TBL", 1, 0, 182, 0x19000000, 0},
    {"EULERRAINTYPE", 2972, 0, "Euler.DBF", 'L', "TBL", 1, 0, 179, 0, 0},
    {"STREETS", 3031, 0, "STRASSEN.DBF", 'S', "TBL", 1, 3, 192, 0x10005, 0},
    {"BEHPTYPE", 792, 0, "BEHTABLE.DBF", 'B', "TBL", 1, 0, 191, 0x19000000, 0},
    {"ABNLAYER", 3121, 0, "ALTYPEN.DBF", 'E', "TBL", 1, 2, 0, 0x3000000, 0},
    {"LAYER", 3581, 13, "", 'O', "DBF", 7, 1, 156, 0x1010000, 0},
    {"REGKTYPE", 799, 0, "REKTABLE.DBF", 'K', "TBL", 1, 0, 233, 0x18000000, 0},
    {"CONSUMERAREA", 2516, 61, "", 'I', "DBF", 1, 6, 157, 0x20000000, 0},
    {"SWMMDRAINSHAPES", 20477, 0, "SWMMSHAP.DBF", 'D', "TBL", 1, 0, 233, 0x20000000, 20477},
    {"SWMMDPUMPS", 20474, 0, "SWMMPUMP.DBF", 'Q', "TBL", 1, 0, 233, 0x18000000, 20474},
    {"SWMMRESERVOIRS", 20475, 0, "SWMMRSRV.DBF", '1', "TBL", 1, 0, 233, 0, 20475},
    {"SWMMDDROSSELN", 20476, 0, "SWMMDROS.DBF", 'M', "TBL", 1, 0, 233, 0x18000000, 20476},
};

struct TypeTableMatch {
    CTypeTableDef* Def;
    CFldRef KeyFld;
};

// The definition of table i in the class of its own behaviour.
std::unique_ptr<CTypeTableDef> MakeTypeTableDef(int i)
{
    const TableRow& r = kTables[i];
    switch (i) {
    case 1:
    case 11: {
        auto def = std::make_unique<COldEbeneTypeTableDef>(r.IDTag, r.Title, r.Mngr, r.File, r.Letter, r.Ext, r.IDFld,
                                                           r.NameFld, r.Dlg, r.Attribs);
        def->mFirstOldEbene = i == 1 ? 0 : 10;
        def->mLastOldEbene = i == 1 ? 9 : 19;
        return def;
    }
    case 2:
        return std::make_unique<CRohrTypTableDef>(r.IDTag, r.Title, r.Mngr, r.File, r.Letter, r.Ext, r.IDFld,
                                                  r.NameFld, r.Dlg, r.Attribs);
    case 5:
        return std::make_unique<CCableTypTableDef>(r.IDTag, r.Title, r.Mngr, r.File, r.Letter, r.Ext, r.IDFld,
                                                   r.NameFld, r.Dlg, r.Attribs);
    case 9:
        return std::make_unique<CStreetListTableDef>(r.IDTag, r.Title, r.Mngr, r.File, r.Letter, r.Ext, r.IDFld,
                                                     r.NameFld, r.Dlg, r.Attribs);
    case 12:
        return std::make_unique<CLayerTableDef>(r.IDTag, r.Title, r.Mngr, r.File, r.Letter, r.Ext, r.IDFld,
                                                r.NameFld, r.Dlg, r.Attribs);
    default:
        return std::make_unique<CTypeTableDef>(r.IDTag, r.Title, r.Mngr, r.File, r.Letter, r.Ext, r.IDFld, r.NameFld,
                                               r.Dlg, r.Attribs, r.SelectDlg);
    }
}

std::map<int, TypeTableMatch>& Matches()
{
    static std::map<int, TypeTableMatch> matches;
    return matches;
}

} // namespace

int CTypeTableDef::GetListIndex() const
{
    for (int i = 0; i < TABLELISTCOUNT; ++i)
        if (gTypeTableList[size_t(i)] == this)
            return i;
    return -1;
}

char* CTypeTableDef::CopyFileName(char* Dst) const
{
    std::snprintf(Dst, sizeof mFileName, "%s", mFileName);
    return Dst;
}

void BuildTypeTableList()
{
    if (gApplState.InitFinished)
        AssertFailed("! gApplState.InitFinished", __FILE__, __LINE__);
    DeleteTypeTableList();
    for (int i = 0; i < TABLELISTCOUNT; ++i) {
        std::unique_ptr<CTypeTableDef> def = MakeTypeTableDef(i);
        RegisterTypeTableRules(i, *def);
        gTypeTableList[size_t(i)] = def.release();
    }
}

void DeleteTypeTableList()
{
    // No rule may point at a deleted definition.
    std::erase_if(Matches(), [](const auto& m) {
        for (const CTypeTableDef* def : gTypeTableList)
            if (def && def == m.second.Def)
                return true;
        return false;
    });
    for (CTypeTableDef*& def : gTypeTableList) {
        delete def;
        def = nullptr;
    }
}

CTypeTableDef* FindTypeTable(const char* IDTag)
{
    for (CTypeTableDef* def : gTypeTableList)
        if (def && IDTag && std::strcmp(def->mIDTag, IDTag) == 0)
            return def;
    return nullptr;
}

char* GetTypeTableFileName(int TableID, char* Path)
{
    Path[0] = '\0';
    if (TableID < 0) {
        AssertFailed("TableID >= 0", __FILE__, __LINE__);
        return Path;
    }
    if (TableID >= TABLELISTCOUNT) {
        AssertFailed("TableID < TABLELISTCOUNT", __FILE__, __LINE__);
        return Path;
    }
    if (const CTypeTableDef* def = gTypeTableList[size_t(TableID)])
        def->GetFileName(Path);
    return Path;
}

namespace {

constexpr size_t kPathSize = 512;

char* PutPath(char* Path, const std::filesystem::path& p)
{
    std::snprintf(Path, kPathSize, "%s", p.string().c_str());
    return Path;
}

// The letter whose media-list key names the family variant of a master
// table: gas media G, water media W, thermal media F, K that of C,
// electric media E, any other medium itself.
char FamilyLetter(char Medium)
{
    if (IsElectricMedium(Medium))
        return 'E';
    if (IsGasMedium(Medium))
        return 'G';
    if (IsWaterMedium(Medium))
        return 'W';
    if (IsThermalMedium(Medium))
        return 'F';
    return Medium == 'K' ? 'C' : Medium;
}

} // namespace

char* CTypeTableDef::GetMasterFileName(char* Path, char Medium) const
{
    const std::filesystem::path master = gApplSetup.MASTERDir;
    const bool open = gNetzMngr && gNetzMngr->mIsOpen;
    const char m = Medium ? Medium : (open ? gNetzMngr->Medium() : 0);
    if (m) {
        const char* dot = std::strchr(mFileName, '.');
        if (!dot) {
            AssertFailed("dot = strchr(Name, '.')", __FILE__, __LINE__);
            return Path;
        }
        const MediumDef* family = gMediaList ? gMediaList->Get(FamilyLetter(m), 1) : nullptr;
        if (family && family->Key[0]) {
            const std::string variant =
                std::string(mFileName, size_t(dot - mFileName)) + "_" + family->Key + "." + (dot + 1);
            if (const auto found = os::FindFileNoCase(master, variant))
                return PutPath(Path, *found);
        }
    }
    const auto found = os::FindFileNoCase(master, mFileName);
    return PutPath(Path, found ? *found : master / mFileName);
}

char* CTypeTableDef::GetNetFileName(char* Path, const std::filesystem::path& Dir, const char* NetName,
                                    int PathOnly) const
{
    if (mMngrIndex != 0 && gNetzMngr)
        return PutPath(Path, gNetzMngr->NetFilePath(uint16_t(mMngrIndex)));
    char name[kPathSize];
    std::snprintf(name, sizeof name, "%c%s.%s", mTypeLetter, NetName ? NetName : "", mFileExt);
    if (const auto found = os::FindFileNoCase(Dir, name))
        return PutPath(Path, *found);
    if (!PathOnly)
        return GetMasterFileName(Path, 0);
    return PutPath(Path, Dir / name);
}

char* CTypeTableDef::GetFileName(char* Path) const
{
    if (gNetzMngr && gNetzMngr->mIsOpen)
        return GetNetFileName(Path, gNetzMngr->NetDir(), gNetzMngr->NetName(), 0);
    return GetMasterFileName(Path, 0);
}

CTypeTableDef* TypeTableOfMngr(int Mngr, CFldRef* KeyFld)
{
    const auto it = Matches().find(Mngr);
    if (it == Matches().end()) {
        // The catalogue whose match rule names the type: the pump types
        // for the pumps, keyed by their column PUMPENTYP.
        CFldRef tag;
        CTypeTableDef* def = Mngr > 0 && Mngr < kAnyMatchTyp ? FindTypeTableWithTag(int16_t(Mngr), &tag) : nullptr;
        if (def && KeyFld)
            *KeyFld = tag;
        return def;
    }
    if (KeyFld)
        *KeyFld = it->second.KeyFld;
    return it->second.Def;
}

void SetTypeTableMatch(int Mngr, CTypeTableDef* Def, const CFldRef& KeyFld)
{
    if (Def)
        Matches().insert_or_assign(Mngr, TypeTableMatch{Def, KeyFld});
    else
        Matches().erase(Mngr);
}

void ClearTypeTableMatches()
{
    Matches().clear();
}

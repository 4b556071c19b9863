// The list of the catalogue table definitions, built in its fixed order:
// the order gives every table its catalogue index and the element types
// registered for the catalogue files their manager indices.
#include "SOURCE/catalogs/TypeTableList.h"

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
    uint32_t Attribs;
};

constexpr TableRow kTables[TABLELISTCOUNT] = {
    {"PROJECT", 2374, 13, "", 'O', "DBF", 3, 1, 0x1010000},
    {"LAYER", 3120, 0, "ALTYPEN.DBF", 'E', "TBL", 1, 2, 0x3000000},
    {"PIPETYPE", 725, 0, "ROHRTYP.DBF", 'R', "TBL", 8, 0, 0x1010000},
    {"PUMPTYPE", 2182, 0, "PUMTABLE.DBF", 'P', "TBL", 1, 0, 0x18000000},
    {"CONSPROFILE", 2241, 0, "PROFIL.DBF", 'V', "TBL", 1, 85, 0x20000000},
    {"CABLETYPE", 2981, 0, "CABLES.DBF", 'C', "TBL", 1, 0, 0x19010000},
    {"TRANSFRMRTYPE", 2982, 0, "Trafos.DBF", 'T', "TBL", 1, 0, 0x19000000},
    {"GENERATORTYPE", 2983, 0, "Genertrs.DBF", 'G', "TBL", 1, 0, 0x19000000},
    {"EULERRAINTYPE", 2972, 0, "Euler.DBF", 'L', "TBL", 1, 0, 0},
    {"STREETS", 3031, 0, "STRASSEN.DBF", 'S', "TBL", 1, 3, 0x10005},
    {"BEHPTYPE", 792, 0, "BEHTABLE.DBF", 'B', "TBL", 1, 0, 0x19000000},
    {"ABNLAYER", 3121, 0, "ALTYPEN.DBF", 'E', "TBL", 1, 2, 0x3000000},
    {"LAYER", 3581, 13, "", 'O', "DBF", 7, 1, 0x1010000},
    {"REGKTYPE", 799, 0, "REKTABLE.DBF", 'K', "TBL", 1, 0, 0x18000000},
    {"CONSUMERAREA", 2516, 61, "", 'I', "DBF", 1, 6, 0x20000000},
    {"SWMMDRAINSHAPES", 20477, 0, "SWMMSHAP.DBF", 'D', "TBL", 1, 0, 0x20000000},
    {"SWMMDPUMPS", 20474, 0, "SWMMPUMP.DBF", 'Q', "TBL", 1, 0, 0x18000000},
    {"SWMMRESERVOIRS", 20475, 0, "SWMMRSRV.DBF", '1', "TBL", 1, 0, 0},
    {"SWMMDDROSSELN", 20476, 0, "SWMMDROS.DBF", 'M', "TBL", 1, 0, 0x18000000},
};

struct TypeTableMatch {
    CTypeTableDef* Def;
    CFldRef KeyFld;
};

std::map<int, TypeTableMatch>& Matches()
{
    static std::map<int, TypeTableMatch> matches;
    return matches;
}

} // namespace

CTypeTableDef::CTypeTableDef(const char* IDTag, int32_t TitleTextNo, int16_t MngrIndex, const char* FileName,
                             char TypeLetter, const char* FileExt, uint32_t Attribs, int16_t IDFld, int16_t NameFld)
    : mTitleTextNo(TitleTextNo), mMngrIndex(MngrIndex), mTypeLetter(TypeLetter), mAttribs(Attribs), mIDFld(IDFld),
      mNameFld(NameFld)
{
    std::snprintf(mIDTag, sizeof mIDTag, "%s", IDTag ? IDTag : "");
    std::snprintf(mFileName, sizeof mFileName, "%s", FileName ? FileName : "");
    std::snprintf(mFileExt, sizeof mFileExt, "%s", FileExt ? FileExt : "");
}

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
    DeleteTypeTableList();
    for (int i = 0; i < TABLELISTCOUNT; ++i) {
        const TableRow& r = kTables[i];
        gTypeTableList[size_t(i)] =
            new CTypeTableDef(r.IDTag, r.Title, r.Mngr, r.File, r.Letter, r.Ext, r.Attribs, r.IDFld, r.NameFld);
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

int CTypeTableDef::ListKeys(std::vector<std::string>& Keys)
{
    Keys.clear();
    TraceMsg(0, "Catalogue %s: its keys cannot be listed, catalogue files are not read yet\n", mIDTag);
    return -1;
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
    if (it == Matches().end())
        return nullptr;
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

// The layer migration of older networks: one layer for every combination
// of old project and (element type, old level) that an element uses, each
// element's LAYER set to its layer's ID, the project list rebuilt from the
// used layers and NEWLAYER set, so that the network is converted once.
#include "SOURCE/netfiles/LayerMigrate.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/netfiles/InsertDefaultFld.h"
#include "SOURCE/netfiles/MigrateCommon.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/OldLayers.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <strings.h>

namespace {

constexpr const char* kSrc = "KYXMIGRA";
constexpr int kTxtFieldMissing = 2535;
constexpr int kTxtLayerNotAdded = 9648;
constexpr int kTxtAllObjects = 2635;
constexpr int kTxtConverting = 3576;
constexpr int kTxtAsk = 3577;
constexpr int kTxtSetting = 3595;
constexpr int kLevels = 10;

CProjectMap& ProjMap()
{
    return gNetzMngr->Data()->ProjectMap();
}

int SubTypes(const CElementDesc* desc)
{
    return desc && desc->LayerCount() > 1 ? desc->LayerCount() : 1;
}

std::string TypeLayerKey(uint16_t typ, int sub)
{
    char buf[kOldLayerNameSize];
    return OldLayerProjName(int16_t(typ), sub, buf);
}

std::string Trim(const char* text)
{
    std::string s = text;
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

void SetText(char (&dst)[255], const std::string& text)
{
    std::snprintf(dst, sizeof dst, "%s", text.c_str());
}

// The new ID of an old project's parent: the ID of the layer its key went
// into, 0 when the parent was left out (no title) or is the project itself.
uint16_t NewParentId(const std::unordered_map<uint16_t, uint16_t>& newIds, uint16_t parent, uint16_t self)
{
    const auto it = newIds.find(parent);
    return it == newIds.end() || it->second == self ? 0 : it->second;
}

// Step 5: the old projects with a title get new IDs in the order of the
// list and go into the map under their keys (a second project with a key
// already there follows the first). The list is then made of these copies,
// each parent ID following its project to the new ID, so that the
// hierarchy stays as it was.
void InsertOldProjects(ProjNameMap& map)
{
    std::unordered_map<uint16_t, uint16_t> newIds;
    for (const auto& [id, proj] : ProjMap().Projects()) {
        if (IsBlankStr(proj.mTitle))
            continue;
        CProjectRec rec = proj;
        if (rec.mFlags & PRJ_ACTIVE)
            rec.mFlags |= PRJ_VISIBLE;
        rec.mID = uint16_t(map.size() + 1);
        newIds[id] = map.emplace(rec.mKey, rec).first->second.mID;
    }
    ProjMap().Clear();
    for (auto& [key, rec] : map) {
        rec.mParentID = NewParentId(newIds, rec.mParentID, rec.mID);
        if (rec.mParentID == 0)
            rec.mFlags &= ~PRJ_HASPARENT;
        ProjMap().Insert(rec);
    }
}

// The parents of every used layer are kept too, up the whole hierarchy,
// so that no layer loses its place under the old projects.
void MarkParentsUsed(ProjNameMap& map)
{
    std::unordered_map<uint16_t, CProjectRec*> byId;
    for (auto& [key, rec] : map)
        byId.emplace(rec.mID, &rec);
    for (auto& [key, rec] : map) {
        if (!(rec.mFlags & kLayerUsed))
            continue;
        uint16_t parent = rec.mParentID;
        for (int depth = 0; parent != 0 && depth < PRJ_MAXDEPTH; ++depth) {
            const auto it = byId.find(parent);
            if (it == byId.end())
                break;
            it->second->mFlags |= kLayerUsed;
            parent = it->second->mParentID;
        }
    }
}

// The template layers of type typ.
void AddTypeTemplates(ProjNameMap& map, uint16_t typ, const CElementDesc* desc)
{
    CNetMngrData* data = gNetzMngr->Data();
    const int count = typ == LEIMNGR || typ == ABNMNGR ? kLevels + 1 : typ == PICMNGR ? kLevels : SubTypes(desc);
    for (int sub = 0; sub < count; ++sub) {
        CProjectRec rec;
        MakeTypeLayerRec(rec, typ, sub);
        if (typ == LEIMNGR && sub >= 1 && data->mOldLeiTyps[size_t(sub - 1)].LeiFlag)
            rec.mFlags |= PRJ_TRANSP;
        if (typ == ABNMNGR && sub >= 1 && data->mOldAbnTyps[size_t(sub - 1)].AbnFlag)
            rec.mFlags |= PRJ_SPECIALCONS;
        if (typ == PICMNGR) {
            if (gPicMngrOptions.OldEbPicAutoSet[sub])
                rec.mFlags |= PRJ_AUTOSHOW;
            rec.mAutoScale1 = int32_t(gPicMngrOptions.OldEbPicAutoSetMin[sub]);
            rec.mAutoScale2 = int32_t(gPicMngrOptions.OldEbPicAutoSetMax[sub]);
            if (gPicMngrOptions.OldEbPicPermanent[sub])
                rec.mFlags |= PRJ_KEEPINMEM;
        }
        AddLayerCombinations(map, rec);
    }
}

bool HasNoTemplates(uint16_t typ)
{
    return typ == KNOMNGR || typ == HKNOMNGR || typ == KNIMNGR || typ == HKNIMNGR;
}

// The LAYER column added where the table has PROJEKT but no LAYER: 0, or -1
// after telling the user that the table keeps its projects (no definition
// of the column, or a table that cannot be rewritten).
int EnsureLayerFld(CKyxObjArr* mngr)
{
    CFldMap* map = mngr->mFldMap.get();
    if (!map || map->Get(CFldMap::kProjekt).FldNo() <= 0 || map->Get(CFldMap::kLayer).FldNo() > 0)
        return 0;
    if (InsertDefaultFldInDBF(mngr, CFldMap::kLayer) != 0) {
        MessageDlog(GetStr1(kTxtLayerNotAdded), mngr->mDB ? mngr->mDB->Path() : mngr->Name());
        return -1;
    }
    if (!mngr->mDB->HasFile()) {
        InternalError("theDB.HasFile()", mngr->MngrIndex(), kSrc, __LINE__);
        return -1;
    }
    map->Resolve(mngr->mDB);
    return 0;
}

// Step 10: layers titled "<old title> <type name>" lose the type name where
// no other layer has the shortened title; titles naming a type set its
// default manager.
void CleanUpTitles(CProjectMap& oldList)
{
    CProjectMap& map = ProjMap();
    for (auto& [id, proj] : map.Projects()) {
        if (oldList.FindTitle(proj.mTitle) != oldList.Projects().end())
            continue;
        for (uint16_t m = 0; m <= gNetzMngr->mMaxObj; ++m) {
            const CElementDesc* desc = m == 0 ? nullptr : GetElementDesc(m);
            if (m != 0 && !desc)
                continue;
            const std::string name = m == 0 ? GetStr1(kTxtAllObjects) : desc->Name();
            if (strcasecmp(proj.mTitle, name.c_str()) == 0) {
                proj.mDefaultMngr = m;
                continue;
            }
            const size_t len = std::strlen(proj.mTitle);
            if (IsBlankStr(name.c_str()) || len <= name.size() ||
                std::strcmp(proj.mTitle + len - name.size(), name.c_str()) != 0)
                continue;
            std::string cut(proj.mTitle, len - name.size());
            while (!cut.empty() && cut.back() == ' ')
                cut.pop_back();
            if (map.FindTitle(cut.c_str()) == map.Projects().end())
                SetText(proj.mTitle, cut);
        }
    }
}

// Steps 9 to 11: the new project list from the used layers, NEWLAYER set
// and the list saved. 1, or -1 when it could not be written.
int FinishLayers(ProjNameMap& map)
{
    MarkParentsUsed(map);
    CProjectMap oldList = ProjMap();
    ProjMap().Clear();
    for (const auto& [key, rec] : map)
        if (rec.mFlags & kLayerUsed) {
            CProjectRec copy = rec;
            copy.mFlags &= ~kLayerUsed;
            ProjMap().Insert(copy);
        }
    CleanUpTitles(oldList);
    gNetzMngr->mGenData->NEWLAYER = 1;
    CWriteOutsideOpen outside;
    if (gNetzMngr->WriteGenData() != 0 || gNetzMngr->SaveProjectList() != 0) {
        TraceMsg(0, "MigrateLayers: the general parameters or the project list could not be written\n");
        return -1;
    }
    return 1;
}

// The old level of the current object.
COldEbene OldLevel(uint16_t typ, CGraficObjwDB* obj, CFldMap* map)
{
    COldEbene level;
    CFldRef& typRef = map->Get(CFldMap::kTyp);
    CNetMngrData* data = gNetzMngr->Data();
    if (typ == LEIMNGR || typ == ABNMNGR) {
        char text[256] = {};
        const std::string code = Trim(obj->GetStr(typRef, text));
        level.SetByName(code.c_str(), typ == LEIMNGR ? data->mOldLeiTyps.data() : data->mOldAbnTyps.data());
    } else if (typ == PICMNGR)
        level.mMask = uint16_t(obj->GetInt(typRef));
    else
        level.SetByNumber(obj->GetInt(typRef));
    return level;
}

// One object's layer: 0, or -1 when its key is not in the map.
int AssignOne(uint16_t typ, CGraficObjwDB* obj, CFldMap* map, ProjNameMap& layers, uint16_t& combined)
{
    if (obj->GoToRec() != 0)
        return -1;
    const COldEbene level = OldLevel(typ, obj, map);
    char text[256] = {};
    std::string proj = Trim(obj->GetStr(map->Get(CFldMap::kProjekt), text));
    if (layers.find(proj) == layers.end())
        proj.clear();
    const int sub = SubTypes(obj->Manager()->Desc()) > 1 ? level.LowestLayer() : 1;
    const auto it = layers.find(JoinLayerKey(TypeLayerKey(typ, sub - 1), proj));
    if (it == layers.end()) {
        InternalError("it != projNameMap.end()", typ, kSrc, __LINE__);
        return -1;
    }
    it->second.mFlags |= kLayerUsed;
    combined |= level.mMask;
    if (map->Get(CFldMap::kProjektOff).FldNo() > 0 && proj.empty())
        (void)obj->SetStr(map->Get(CFldMap::kProjektOff), "");
    char id[16];
    std::snprintf(id, sizeof id, "%d", int(it->second.mID));
    if (obj->SetStr(map->Get(CFldMap::kLayer), id) < 0 || obj->FlushRec() != 0)
        return -1;
    obj->ReadRec();
    return 0;
}

// The network's project map holds the new layers while elements are
// written, and gets its old contents back afterwards.
class CLayersInProjMap {
public:
    explicit CLayersInProjMap(const ProjNameMap& layers) : mSaved(ProjMap())
    {
        ProjMap().Clear();
        for (const auto& [key, rec] : layers)
            ProjMap().Insert(rec);
    }
    ~CLayersInProjMap() { ProjMap() = mSaved; }
    CLayersInProjMap(const CLayersInProjMap&) = delete;
    CLayersInProjMap& operator=(const CLayersInProjMap&) = delete;

private:
    CProjectMap mSaved;
};

} // namespace

std::string JoinLayerKey(const std::string& key, const std::string& subKey)
{
    return subKey.empty() ? key : key + "_" + subKey;
}

void MakeTypeLayerRec(CProjectRec& rec, uint16_t Typ, int subIndex)
{
    rec = CProjectRec{};
    const CElementDesc* desc = GetElementDesc(Typ);
    std::string title = desc ? desc->Name() : "";
    if (SubTypes(desc) > 1 || Typ == LEIMNGR || Typ == ABNMNGR || Typ == PICMNGR) {
        char text[kOldLayerNameSize];
        OldLayerText(int16_t(Typ), subIndex, text);
        title += " ";
        title += OemUmlautsToAnsi(text);
    }
    SetText(rec.mTitle, title);
    SetText(rec.mKey, TypeLayerKey(Typ, subIndex));
}

void AddLayerCombinations(ProjNameMap& map, const CProjectRec& tmpl)
{
    for (const auto& [id, proj] : ProjMap().Projects()) {
        if (IsBlankStr(proj.mTitle))
            continue;
        CProjectRec rec = proj;
        rec.mID = uint16_t(map.size() + 1);
        SetText(rec.mTitle, std::string(proj.mTitle) + " " + tmpl.mTitle);
        rec.mFlags = (proj.mFlags & 3u) | (tmpl.mFlags & ~3u);
        rec.mAutoScale1 = tmpl.mAutoScale1;
        rec.mAutoScale2 = tmpl.mAutoScale2;
        map.emplace(JoinLayerKey(tmpl.mKey, proj.mKey), rec);
    }
    CProjectRec rec = tmpl;
    rec.mID = uint16_t(map.size() + 1);
    map.emplace(tmpl.mKey, rec);
}

int AssignObjLayers(uint16_t Typ, ProjNameMap& map)
{
    CKyxObjArr* mngr = MigrMngr(Typ);
    if (!mngr || PrepareMngrEx(Typ, 0, 0, 0, 0, nullptr) != 0)
        return 0;
    CFldMap* fldMap = mngr->mFldMap.get();
    if (!fldMap || fldMap->Get(CFldMap::kLayer).FldNo() <= 0) {
        if (mngr->Desc() && mngr->Desc()->HasObjects())
            if (auto it = map.find(TypeLayerKey(Typ, 0)); it != map.end())
                it->second.mFlags |= kLayerUsed;
        if (fldMap)
            MessageDlog(GetStr1(kTxtFieldMissing), "LAYER", mngr->mDB->Path());
        return 0;
    }
    CWriteOutsideOpen outside;
    uint16_t combined = 0;
    {
        CLayersInProjMap inMap(map);
        const int32_t count = mngr->Count();
        for (int32_t n = 1; n <= count; ++n) {
            StatusProgress(100, 1, n, count, GetStr1(kTxtSetting), mngr->Name());
            auto* obj = dynamic_cast<CGraficObjwDB*>(mngr->GetObj(n));
            if (obj && AssignOne(Typ, obj, fldMap, map, combined) != 0)
                return -1;
        }
    }
    if (SubTypes(mngr->Desc()) > 1 && combined == 1)
        if (auto it = map.find(TypeLayerKey(Typ, 0)); it != map.end())
            SetText(it->second.mTitle, mngr->Name());
    return 0;
}

namespace {

// Steps 4 to 11 on the network's list.
int ConvertLayers()
{
    StatusBarPrintf(GetStr1(kTxtConverting), int(gNetzMngr->TotalRecCount(1)));
    ProjNameMap map;
    InsertOldProjects(map);
    for (uint16_t typ = 1; typ <= gNetzMngr->mMaxObj; ++typ) {
        CKyxObjArr* mngr = MigrMngr(typ);
        if (!mngr || !mngr->HasDB() || !mngr->mDB || !mngr->Desc() || !mngr->Desc()->HasObjects() ||
            !mngr->mDB->HasFile())
            continue;
        if (EnsureLayerFld(mngr) != 0)
            return -1;
        if (HasNoTemplates(typ))
            continue;
        AddTypeTemplates(map, typ, mngr->Desc());
        if (AssignObjLayers(typ, map) != 0)
            return -1;
    }
    return FinishLayers(map);
}

} // namespace

int MigrateLayers()
{
    if (!gNetzMngr || gNetzMngr->mGenData->NEWLAYER)
        return 0;
    if (!GenTableHasColumn("NEWLAYER")) {
        MessageDlog(GetStr1(kTxtFieldMissing), "NEWLAYER", gNetzMngr->NetFilePath(GENMNGR).c_str());
        return 0;
    }
    if (AskOkCancelTxt(kTxtAsk) != 1)
        return 0;
    // A migration that fails leaves the old list as it was read, so that
    // the close saves the old projects and the next open offers the
    // migration again.
    const CProjectMap before = ProjMap();
    const int result = ConvertLayers();
    if (result < 0) {
        ProjMap() = before;
        gNetzMngr->mGenData->NEWLAYER = 0;
        TraceMsg(0, "MigrateLayers: failed; the project list is kept as it was\n");
    }
    return result;
}

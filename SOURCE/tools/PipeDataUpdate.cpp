// The run of the pipe-data update: the key maps loaded once, a pass over
// the pipes and one over the house-connection pipes, the catalogue passes
// over transformers, generators, meters, houses and consumers, and the
// closing message with its log record.
#include "SOURCE/tools/PipeDataUpdate.h"
#include "SOURCE/tools/PipeDataPriv.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcrun/PreCalcCheckList.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/ExtraTools.h"
#include "SOURCE/tools/ToolObjs.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "platform/kit/KitTypes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

using namespace pipedata;

namespace {

constexpr int kTxtStatus = 2785;
constexpr int kTxtReversed = 2786;
constexpr int kTxtUpdated = 2787;
constexpr int kTxtMissing = 2788;
constexpr int kTxtLogRecord = 3225;
constexpr int kTxtNotWritten = 1721;
constexpr long kProgressEvery = 50;
constexpr const char* kLogName = "ABGLEICH";

struct Counts {
    long reversed = 0;
    long updated = 0;
    long missing = 0;
    std::string firstMissing;
};

// What one pass over a link manager needs.
struct Pass {
    CKyxObjArr* mngr = nullptr;
    int16_t typ = 0;
    CTypeTableDef* types = nullptr;
    CTypeTableDef* streets = nullptr;
    CFldRef typeKey;
    CFldRef* streetKey = nullptr;
    bool hasTypeKey = false;
};

CKyxObjArr* Mngr(uint16_t m)
{
    return gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->Obj(m) : nullptr;
}

bool IsElectric(char medium)
{
    return medium == 'E' || medium == 'V';
}

CTypeTableDef* Catalogue(int index)
{
    return index >= 0 && index < TABLELISTCOUNT ? gTypeTableList[size_t(index)] : nullptr;
}

bool StreetDataWanted()
{
    return gOptnTool.UpdateStreetNames || gOptnTool.UpdateOtherStreetNames;
}

CFldRef* MapFld(CKyxObjArr* mngr, int entry)
{
    return mngr && mngr->mFldMap ? &(*mngr->mFldMap)[entry] : nullptr;
}

bool HasMapFld(CGraficObjwDB* obj, CFldRef* ref)
{
    return ref && obj->HasDB() && obj->DB() && ref->GetFldNoInDB(obj->DB()) > 0;
}

long CountObjs(uint16_t m)
{
    CKyxObjArr* mngr = Mngr(m);
    return mngr ? long(mngr->Count()) : 0;
}

long CountToTreat()
{
    long total = 0;
    if (gOptnTool.UpdateNormalPipes)
        total += CountObjs(LEIMNGR);
    if (gOptnTool.UpdateHConPipes)
        total += CountObjs(HLEIMNGR);
    if (gOptnTool.UpdateOtherStreetNames)
        total += CountObjs(METERMNGR) + CountObjs(HAUMNGR) + CountObjs(ABNMNGR);
    return total;
}

void LoadMaps(KeyMaps& maps, char medium)
{
    if (gOptnTool.UpdatePipeTypeData) {
        CTypeTableDef* types = Catalogue(IsElectric(medium) ? kCableCatalogue : kPipeTypeCatalogue);
        char path[512] = {};
        maps.typeLoaded =
            types && LoadKeyMap(maps.type, types->GetFileName(path), types->mIDFld, 0, nullptr) == 0;
    }
    CTypeTableDef* streets = Catalogue(kStreetCatalogue);
    if (!streets || !StreetDataWanted())
        return;
    if (gOptnTool.UseOldStreetNames) {
        CloseAllTypeTables();
        LoadOldStreetNames(*streets, maps);
    }
    CloseAllTypeTables();
    LoadStreetMap(*streets, gOptnTool.UpdateStreetIDNotName, maps);
}

int WriteObj(CGraficObjwDB* obj)
{
    if (obj->FlushRec() == 0)
        return 0;
    const int error = errno;
    CKyxDbObj* db = obj->DB();
    MessageDlog(GetStr1(kTxtNotWritten), db ? db->Path() : "", std::strerror(error));
    return -1;
}

// Direction, length and gradient of one object: 0, or -1 when its record
// could not be written.
int UpdateGeometry(CStrObj* obj, Counts& counts)
{
    if (gOptnTool.UpdatePipeDir)
        counts.reversed += ReverseIfAgainstFlow(obj);
    CFldRef* rorl = MapFld(obj->Manager(), CFldMap::kRorl);
    if (gOptnTool.UpdatePipeLen && HasMapFld(obj, rorl))
        (void)obj->SetDouble(*rorl, obj->Length(1, 0));
    if (gOptnTool.UpdatePipeRaise)
        obj->CalcRaise();
    return WriteObj(obj);
}

// The catalogue data of one object: 0, or -1 when a write failed.
int UpdateFromCatalogues(Pass& pass, const KeyMaps& maps, CStrObj* obj, Counts& counts)
{
    const int16_t typ = pass.typ;
    char text[256] = {};
    if (maps.typeLoaded && pass.hasTypeKey && TrimBlanks(obj->GetStr(pass.typeKey, text))[0]) {
        const auto found = maps.type.find(text);
        if (found != maps.type.end()) {
            if (pass.types->FillDepFlds(typ, obj->RecNo(), found->second, 0, NULL_WIN, nullptr, 0) < 0)
                return -1;
            ++counts.updated;
        } else if (counts.missing++ == 0) {
            counts.firstMissing = text;
        }
    }
    if (gOptnTool.UpdateStreetNames && maps.streetLoaded && pass.streets && pass.streetKey &&
        TrimBlanks(obj->GetStr(*pass.streetKey, text))[0]) {
        const int32_t rec = FindStreet(maps, text);
        const int withTag = gOptnTool.UpdateStreetIDNotName || gOptnTool.UseOldStreetNames ? 1 : 0;
        if (rec >= 0 && pass.streets->FillDepFlds(typ, obj->RecNo(), rec, withTag, NULL_WIN, nullptr, 0) < 0)
            return -1;
    }
    return 0;
}

Pass MakePass(uint16_t m, char medium)
{
    Pass pass;
    pass.mngr = Mngr(m);
    pass.typ = int16_t(m);
    pass.types = Catalogue(IsElectric(medium) ? kCableCatalogue : kPipeTypeCatalogue);
    pass.streets = Catalogue(kStreetCatalogue);
    if (m == HLEIMNGR) {
        if (CFldRef* ref = MapFld(pass.mngr, CFldMap::kRohrTyp)) {
            pass.typeKey = *ref;
            pass.hasTypeKey = true;
        }
    } else if (pass.types) {
        pass.hasTypeKey = pass.types->HasMatch(int16_t(m), pass.typeKey) != 0;
    }
    pass.streetKey = MapFld(pass.mngr, gOptnTool.UpdateStreetIDNotName ? CFldMap::kStrasse : CFldMap::kStraNum);
    return pass;
}

// One pass over manager m: 0, or -1 when a record could not be written.
int UpdateLinks(uint16_t m, char medium, const KeyMaps& maps, Counts& counts)
{
    Pass pass = MakePass(m, medium);
    if (!pass.mngr)
        return 0;
    const int32_t count = pass.mngr->Count();
    const bool selected = pass.mngr->SelectCount() > 0;
    for (int32_t n = 1; n <= count; ++n) {
        auto* obj = dynamic_cast<CStrObj*>(pass.mngr->GetObj(n));
        if (!tools::Live(obj) || (selected && !obj->Selected()) || obj->IsHeatExchanging())
            continue;
        if (StatusProgress(kProgressEvery, 1, n, count, "%s", pass.mngr->Name()))
            break;
        if (UpdateGeometry(obj, counts) != 0 || UpdateFromCatalogues(pass, maps, obj, counts) != 0)
            return -1;
    }
    StatusAddPos(count);
    return 0;
}

// The catalogue's match pass over type m, when the catalogue applies to it.
void MatchPass(int catalogue, uint16_t m, int byName, const CKeyMap* oldNames)
{
    CTypeTableDef* def = Catalogue(catalogue);
    CFldRef key;
    if (!def || !Mngr(m) || Mngr(m)->Count() == 0 || !def->HasMatch(int16_t(m), key))
        return;
    (void)def->UpdateObjsFromTable(int16_t(m), byName, oldNames);
}

void UpdateOtherTypes(char medium, const KeyMaps& maps)
{
    if (gOptnTool.UpdateTrafoGen && IsElectric(medium)) {
        MatchPass(kTrafoCatalogue, TRAFOMNGR, 0, nullptr);
        MatchPass(kGeneratorCatalogue, DYNAMOMNGR, 0, nullptr);
    }
    if (gOptnTool.UpdateOtherStreetNames)
        for (uint16_t m : {METERMNGR, HAUMNGR, ABNMNGR})
            MatchPass(kStreetCatalogue, m, gOptnTool.UpdateStreetIDNotName, maps.oldLoaded ? &maps.oldNames : nullptr);
}

// The closing message (shown when anything happened) with its line breaks
// as blanks, for the log record.
std::string Summary(const Counts& counts)
{
    if (counts.reversed == 0 && counts.updated == 0 && counts.missing == 0)
        return {};
    const char* pipes = GetElementListName(LEIMNGR);
    char text[3 * 512] = {};
    const int used = std::snprintf(text, sizeof text, GetStr1(kTxtReversed), counts.reversed, pipes);
    const int more = std::snprintf(text + used, sizeof text - size_t(used), GetStr1(kTxtUpdated), counts.updated,
                                   pipes);
    std::snprintf(text + used + more, sizeof text - size_t(used + more), GetStr1(kTxtMissing), counts.missing, pipes,
                  counts.firstMissing.c_str());
    MessageDlog("%s", text);
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

void LoadTreatedTypes()
{
    if (gOptnTool.UpdateHConPipes && Mngr(HLEIMNGR))
        (void)PrepareMngr(HLEIMNGR, 0, 0, 0, nullptr);
    if (gOptnTool.UpdateOtherStreetNames)
        for (uint16_t m : {METERMNGR, HAUMNGR, ABNMNGR})
            if (Mngr(m))
                (void)PrepareMngr(m, 0, 0, 0, nullptr);
}

} // namespace

int ReverseIfAgainstFlow(CStrObj* link)
{
    if (!link || !gNetzMngr)
        return 0;
    const char medium = gNetzMngr->Medium();
    bool against = false;
    if (IsElectric(medium)) {
        CFldRef p12("P12");
        against = tools::HasField(link, "P12") && link->dGetFld(p12) < 0;
    } else if (medium == 'S') {
        against = link->Slope(link->Length(1, 1)) > 0;
    } else if (!link->IsHeatExchanging()) {
        CFldRef* flow = MapFld(link->Manager(), CFldMap::kFlow);
        against = HasMapFld(link, flow) && link->dGetFld(*flow) < 0;
    }
    return against && ReverseLink(link) == 1 ? 1 : 0;
}

int UpdatePipeData()
{
    if (!Mngr(LEIMNGR))
        return 0;
    const CUndoLock undo;
    const char medium = gNetzMngr->Medium();
    LoadTreatedTypes();
    const long total = CountToTreat();
    (void)StatusWinText(1, int(total), GetStr1(kTxtStatus), total);
    if (gOptnTool.UpdatePipeLen)
        CheckMissingHeights();
    KeyMaps maps;
    LoadMaps(maps, medium);
    Counts counts;
    int result = 0;
    if (gOptnTool.UpdateNormalPipes)
        result = UpdateLinks(LEIMNGR, medium, maps, counts);
    if (result == 0 && gOptnTool.UpdateHConPipes)
        result = UpdateLinks(HLEIMNGR, medium, maps, counts);
    if (result == 0)
        UpdateOtherTypes(medium, maps);
    CloseStatusWin(0);
    InvalidateGrafWin();
    UpdateAllEdiWins(1);
    if (result != 0)
        return -1;
    const std::string summary = Summary(counts);
    (void)WriteCurNetLog(kLogName, GetStr1(kTxtLogRecord), summary.c_str());
    return 0;
}

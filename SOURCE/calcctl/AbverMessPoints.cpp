// Measuring points write their values into their target objects.
#include "SOURCE/calcctl/AbverMess.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/AbPtr.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/loadprof/LoadProfileServices.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

namespace {

constexpr int kTxtPointProgress = 3740;
constexpr int kTxtNoTarget = 3702;
constexpr int kTxtNotApplied = 3703;
constexpr int kTxtTargetOff = 3731;
constexpr int kTxtNoName = 3733;
constexpr int kTxtFieldSet = 3761;
constexpr int kTxtPointsApplied = 5020;
constexpr int kTxtCollNoTarget = 5021;
constexpr int kTxtCollTargetOff = 5022;
constexpr int kTxtCollNotApplied = 5023;
constexpr int kTxtCollNoName = 5024;
constexpr int kTxtNegativeMeters = 8011;
constexpr int kLevel = 3;

std::map<std::pair<uint16_t, int32_t>, uint32_t>& FlagWords()
{
    static std::map<std::pair<uint16_t, int32_t>, uint32_t> words;
    return words;
}

int sNegativeMeters = 0;

std::pair<uint16_t, int32_t> Key(const CCoreGraficObj* obj)
{
    return {obj->Manager() ? obj->Manager()->MngrIndex() : uint16_t(0), obj->ArrNo()};
}

CKyxObjArr* Arr(uint16_t mngr)
{
    if (!gNetzMngr || mngr < 1 || mngr > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->mObjects[mngr];
}

uint16_t MngrOf(CCoreGraficObj* obj)
{
    return obj && obj->Manager() ? obj->Manager()->MngrIndex() : uint16_t(0);
}

// The point's target from the client reference of its record.
CClientID PointTarget(CGraficObjwDB* point)
{
    CClientID ref;
    CKyxObjArr* arr = point->Manager();
    if (point->GoToRec() == 0 && arr && arr->mFldMap)
        (void)ref.ReadWriteRec(point->DB(), arr->mFldMap.get(), 0, 0);
    return ref;
}

CGraficObjwDB* TargetObj(const CClientID& ref)
{
    return ref.ObjExists() ? ref.Obj() : nullptr;
}

// Field-map entry of the target's manager.
CFldRef* MapField(CGraficObjwDB* target, int entry)
{
    CKyxObjArr* arr = target->Manager();
    return arr && arr->mFldMap ? &(*arr->mFldMap)[entry] : nullptr;
}

bool HasColumn(CGraficObjwDB* target, const char* name)
{
    return target->DB() && target->DB()->FldNo(name) > 0;
}

// The heat generator on node, or null.
CGraficObjwDB* HeatGeneratorOn(CGraficObjwDB* node)
{
    if (MngrRecords(HEATGENERATORMNGR) == 0 || PrepareMngr(HEATGENERATORMNGR, 1, 0, 0, nullptr) != 0)
        return nullptr;
    CKyxObjArr* arr = Arr(HEATGENERATORMNGR);
    if (!arr || !arr->mFldMap)
        return nullptr;
    for (int32_t n = 1; n <= arr->Count(); ++n) {
        auto* gen = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
        if (!gen || gen->IsDeleted())
            continue;
        if (gen->GetLong((*arr->mFldMap)[CFldMap::kKnoNo]) == node->ArrNo() ||
            gen->GetLong((*arr->mFldMap)[CFldMap::kEndNo]) == node->ArrNo())
            return gen;
    }
    return nullptr;
}

int Write(CGraficObjwDB* point, CGraficObjwDB* target, const char* column, double value)
{
    CFldRef ref(column, target->DB());
    return SetMeasuredField(point, target, ref, value);
}

int WriteEntry(CGraficObjwDB* point, CGraficObjwDB* target, int entry, double value)
{
    CFldRef* ref = MapField(target, entry);
    return ref ? SetMeasuredField(point, target, *ref, value) : -1;
}

int ApplyFlow(CGraficObjwDB* point, CGraficObjwDB* target, MessLinkMap& links, int checkOnly, double v)
{
    const uint16_t m = MngrOf(target);
    if (m != HEATGENERATORMNGR && m != HYDMNGR && m != REGMNGR && m != METERMNGR && m != ABNMNGR && m != WAEMNGR)
        return -1;
    CGraficObjwDB* consumer = target;
    if (m == WAEMNGR) {
        const auto it = links.find(target);
        consumer = it != links.end() ? dynamic_cast<CGraficObjwDB*>(it->second) : nullptr;
        if (!consumer)
            return -1;
    }
    if (checkOnly)
        return 0;
    int result = 0;
    if (m == HEATGENERATORMNGR) {
        CFldRef setFlow("SETFLOW", target->DB());
        result = WriteEntry(point, target, target->GetLogical(setFlow) ? CFldMap::kFlow : CFldMap::kWaermeMeng, v);
    } else if (m == HYDMNGR) {
        const bool measured = (AbverObjFlags(target) & ABFLAG_MEASURED) != 0;
        result = Write(point, target, "MESSMENGE", v);
        gAbverStat.mMessFlowTotal -= v;
        ++gAbverStat.mMessFlowCount;
        if (!measured && result == 0)
            result = Write(point, target, "PMESS", 0.0);
    } else if (m == REGMNGR) {
        return Write(point, target, "QSOLL", v);
    } else if (m == METERMNGR) {
        result = Write(point, target, "ZUFLUSS", -v);
        if (v < 0)
            ++sNegativeMeters;
    } else {
        result = Write(point, consumer, "ABFLUSS", -v);
    }
    SetAbverObjFlags(target, ABFLAG_MEASURED, 0);
    if (consumer != target)
        SetAbverObjFlags(consumer, ABFLAG_MEASURED, 0);
    return result;
}

int ApplyPressure(CGraficObjwDB* point, CGraficObjwDB* target, int checkOnly, double v, double h)
{
    const uint16_t m = MngrOf(target);
    if (m != HYDMNGR && m != KNOMNGR && m != REGMNGR)
        return -1;
    if (checkOnly)
        return 0;
    int result = Write(point, target, "PMESS", v);
    if (m != REGMNGR && h != 0 && result == 0)
        result = Write(point, target, "CALCGEOH", h);
    if (m == HYDMNGR && !(AbverObjFlags(target) & ABFLAG_MEASURED) && result == 0)
        result = Write(point, target, "MESSMENGE", 0.0);
    return result;
}

int ApplyTemperature(CGraficObjwDB* point, CGraficObjwDB* target, int checkOnly, double v)
{
    const uint16_t m = MngrOf(target);
    if (m == KNOMNGR) {
        if (checkOnly)
            return 0;
        if (CGraficObjwDB* gen = HeatGeneratorOn(target))
            return WriteEntry(point, gen, CFldMap::kTu, v);
        return Write(point, target, "TMESS", v);
    }
    if (m != ABNMNGR && m != WAEMNGR && m != HEATGENERATORMNGR)
        return -1;
    return checkOnly ? 0 : WriteEntry(point, target, CFldMap::kTu, v);
}

// The quality column of a digit or of '#' .. ')'; empty for other letters.
std::string QualityColumn(char letter)
{
    char name[16] = {};
    if (letter >= '2' && letter <= '9')
        std::snprintf(name, sizeof name, "QUALI%c", letter);
    else if (letter >= '#' && letter <= ')')
        std::snprintf(name, sizeof name, "QUALM%c", char(letter + 15));
    return name;
}

int ApplyOther(CGraficObjwDB* point, CGraficObjwDB* target, int checkOnly, char letter, double v)
{
    const uint16_t m = MngrOf(target);
    const bool electric = IsElectricMedium(NetMedium()) != 0;
    auto single = [&](bool fits, auto write) { return !fits ? -1 : checkOnly ? 0 : write(); };
    switch (letter) {
    case 'H':
        return single(m == KNOMNGR, [&] { return WriteEntry(point, target, CFldMap::kFeuchte, v); });
    case 'Q':
        return single(m == KNOMNGR, [&] { return WriteEntry(point, target, CFldMap::kHo, v); });
    case 'W':
        if (electric)
            return single(m == ABNMNGR || m == METERMNGR, [&] {
                SetAbverObjFlags(target, ABFLAG_MEASURED, 0);
                return Write(point, target, "RESULTP", v);
            });
        return single(m == BEHMNGR || m == RESERVOIR2PMNGR, [&] { return Write(point, target, "HIST", v); });
    case 'B':
        if (electric)
            return single(m == ABNMNGR || m == METERMNGR, [&] {
                SetAbverObjFlags(target, ABFLAG_REACTIVE, 0);
                return Write(point, target, "RESULTQ", v);
            });
        return single(m == KNOMNGR, [&] { return Write(point, target, "H0", v); });
    case 'A':
    case 'E':
    case 'S': {
        const char* column = letter == 'A' ? "AUS_POT" : letter == 'E' ? "EIN_POT" : "SPEZ_A";
        return single(m == KKSENGINEMNGR, [&] { return Write(point, target, column, v); });
    }
    default:
        break;
    }
    const std::string quality = QualityColumn(letter);
    if (quality.empty() || m != KNOMNGR || !HasColumn(target, quality.c_str()))
        return -1;
    return checkOnly ? 0 : Write(point, target, quality.c_str(), v);
}

} // namespace

uint32_t AbverObjFlags(const CCoreGraficObj* Obj)
{
    if (!Obj)
        return 0;
    const auto it = FlagWords().find(Key(Obj));
    return it == FlagWords().end() ? 0 : it->second;
}

void SetAbverObjFlags(const CCoreGraficObj* Obj, uint32_t Set, uint32_t Clear)
{
    if (!Obj)
        return;
    uint32_t& word = FlagWords()[Key(Obj)];
    word = (word & ~Clear) | Set;
}

void ClearAllAbverObjFlags()
{
    FlagWords().clear();
}

int NegativeMeterCount()
{
    return sNegativeMeters;
}

double MessValue(CGraficObjwDB* Point)
{
    CKyxDbObj* db = Point->DB();
    CFldRef fixActive("FIXACTIVE", db);
    if (Point->GetLogical(fixActive)) {
        CFldRef fixVal("FIXVAL", db);
        return Point->dGetFld(fixVal);
    }
    CKyxObjArr* data = Arr(MEASUREDATAMNGR);
    CKyxDbObj* dataDb = data ? data->DB() : nullptr;
    CFldRef used("USEDVALUE", db);
    if (used.FldFound() && dataDb && dataDb->HasFile() && dataDb->FldNo("USEDVALUE") > 0)
        return Point->dGetFld(used);
    auto get = [&](const char* name) {
        CFldRef ref(name, db);
        return Point->dGetFld(ref);
    };
    double v = get("VALUE");
    if (const float factor = float(get("FACTOR")); factor != 0)
        v /= factor;
    if (const float summand = float(get("SUMMAND")); summand != 0)
        v += summand;
    if (const double low = get("MINVALUE"); low != 0)
        v = std::max(low, v);
    if (const double high = get("MAXVALUE"); high != 0)
        v = std::min(high, v);
    return v;
}

int IsMessPointActive(CGraficObjwDB* Point)
{
    if (!Point || Point->IsInactive())
        return 0;
    CFldRef active(gCalcRunState.MessData ? "AKTIV" : "AKTIVSTAT", Point->DB());
    return Point->GetLogical(active) ? 1 : 0;
}

int SetMeasuredField(CGraficObjwDB* Point, CGraficObjwDB* Target, CFldRef& Field, double Value)
{
    const int16_t no = Target->DB() ? Field.GetFldNoInDB(Target->DB()) : int16_t(0);
    if (no <= 0)
        return -1;
    (void)Target->SetDouble(no, Value);
    if (Target->FlushRec() != 0) {
        CurLogPrintf(LOG_ERROR, "%s %ld: %s\n", Target->TypeName(), long(Target->ArrNo()), Field.Name());
        return -1;
    }
    char name[256] = {};
    Target->GetName(name);
    const char* label = Target->DB()->FldLabel(no);
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtFieldSet), long(Point->ArrNo() - 1), Value, label ? label : Field.Name(), name);
    if (gCurLog2 && gCurLog2 != gCurLog)
        CurLog2Printf(LOG_MAIN, GetStr1(kTxtFieldSet), long(Point->ArrNo() - 1), Value, label ? label : Field.Name(),
                      name);
    CClientID ref(Target);
    return RegisterRuleTarget(Point, ref, Field);
}

int ApplyMessPoint(CGraficObjwDB* Point, MessLinkMap& Links, int CheckOnly)
{
    CGraficObjwDB* target = TargetObj(PointTarget(Point));
    if (!target)
        return -1;
    char type[256] = {};
    CFldRef typeRef("VALUETYP", Point->DB());
    Point->GetStr(typeRef, type);
    const char letter = char(std::toupper(static_cast<unsigned char>(type[0])));
    const double v = MessValue(Point);
    CKyxObjArr* arr = Point->Manager();
    const double h = arr && arr->mFldMap ? Point->dGetFld((*arr->mFldMap)[CFldMap::kGeoH]) : 0.0;
    switch (letter) {
    case 'F':
        return ApplyFlow(Point, target, Links, CheckOnly, v);
    case 'P':
        return ApplyPressure(Point, target, CheckOnly, v, h);
    case 'T':
        return ApplyTemperature(Point, target, CheckOnly, v);
    default:
        return ApplyOther(Point, target, CheckOnly, letter, v);
    }
}

int BuildConsumerLinkMap(MessLinkMap& Map, uint16_t Mngr)
{
    if (MngrRecords(Mngr) == 0 || MngrRecords(ABNMNGR) == 0)
        return 0;
    if (PrepareMngr(Mngr, 1, 0, 0, nullptr) != 0 || PrepareMngr(ABNMNGR, 1, 0, 0, nullptr) != 0)
        return -1;
    CKyxObjArr* links = Arr(Mngr);
    CKyxObjArr* consumers = Arr(ABNMNGR);
    if (!links || !consumers || !links->mFldMap || !consumers->mFldMap)
        return -1;
    std::multimap<int32_t, CCoreGraficObj*> byNode;
    for (int32_t n = 1; n <= links->Count(); ++n) {
        auto* link = dynamic_cast<CGraficObjwDB*>(links->GetObj(n));
        if (!link)
            continue;
        for (int entry : {CFldMap::kKnoNo, CFldMap::kEndNo})
            if (const int32_t node = link->GetLong((*links->mFldMap)[entry]); node > 0)
                byNode.emplace(node, link);
    }
    for (int32_t n = 1; n <= consumers->Count(); ++n) {
        auto* consumer = dynamic_cast<CGraficObjwDB*>(consumers->GetObj(n));
        if (!consumer)
            continue;
        const auto range = byNode.equal_range(consumer->GetLong((*consumers->mFldMap)[CFldMap::kKnoNo]));
        for (auto it = range.first; it != range.second; ++it)
            Map[it->second] = consumer;
    }
    return 0;
}

int BuildHeatLinkMaps(MessLinkMap& Map)
{
    return BuildConsumerLinkMap(Map, WAEMNGR) != 0 || BuildConsumerLinkMap(Map, HEATGENERATORMNGR) != 0 ? -1 : 0;
}

namespace {

// Step 1: every manager a point names is loaded.
void LoadTargetManagers(CKyxObjArr* points)
{
    std::set<uint16_t> named;
    CFldMap* map = points->mFldMap.get();
    CKyxDbObj* db = points->DB();
    const int16_t typCol = map ? (*map)[CFldMap::kClientTyp].GetFldNoInDB(db) : int16_t(0);
    for (int32_t i = 0; typCol > 0 && i < db->RecCount(); ++i) {
        (void)db->ReadRec(i);
        if (const int typ = db->GetInt(typCol); typ > 0 && typ <= 0xFFFF)
            named.insert(uint16_t(typ));
    }
    CLogFile* suspended = gCurLog;
    gCurLog = nullptr;
    for (uint16_t m : named)
        if (Arr(m) && !Arr(m)->DataInMem())
            (void)PrepareMngr(m, 1, 0, 0, nullptr);
    gCurLog = suspended;
}

void ClearMeasuredFlags()
{
    for (uint16_t m : {ABNMNGR, METERMNGR, HYDMNGR}) {
        CKyxObjArr* arr = Arr(m);
        for (int32_t n = 1; arr && n <= arr->Count(); ++n)
            SetAbverObjFlags(arr->GetObj(n), 0, m == HYDMNGR ? ABFLAG_MEASURED : ABFLAG_MEASURED | ABFLAG_REACTIVE);
    }
}

struct PointCollectors {
    CMsgCollector noTarget{kTxtCollNoTarget, STATUS_ERROR, kLevel, MEASUREPOINTSMNGR};
    CMsgCollector targetOff{kTxtCollTargetOff, STATUS_WARNING, kLevel, MEASUREPOINTSMNGR};
    CMsgCollector notApplied{kTxtCollNotApplied, STATUS_ERROR, kLevel, MEASUREPOINTSMNGR};
    CMsgCollector noName{kTxtCollNoName, STATUS_ERROR, kLevel, MEASUREPOINTSMNGR};
};

// Step 5 for one active point: 1 when it was applied.
int ApplyActivePoint(CGraficObjwDB* point, long i, MessLinkMap& links, PointCollectors& c)
{
    char name[256] = {};
    CFldRef nameRef("MESSPUNKT", point->DB());
    point->GetStr(nameRef, name);
    OemUmlautsToAnsi(name);
    const CClientID ref = PointTarget(point);
    CGraficObjwDB* target = TargetObj(ref);
    if (!target) {
        CKyxObjArr* arr = ref.mTyp ? Arr(ref.mTyp) : nullptr;
        CurLogPrintf(LOG_ERROR, GetStr1(kTxtNoTarget), i, arr ? arr->Name() : "", long(ref.mArrNo));
        c.noTarget.Add(point->TypeName(), point->ArrNo());
        return 0;
    }
    const char* blank = name + std::strspn(name, " ");
    if (*blank == '\0') {
        CurLogPrintf(LOG_ERROR, GetStr1(kTxtNoName), i);
        c.noName.Add(point->TypeName(), point->ArrNo());
        return 0;
    }
    if (target->IsInactive()) {
        char targetName[256] = {};
        target->GetName(targetName);
        CurLogPrintf(LOG_BOTH, GetStr1(kTxtTargetOff), i, targetName);
        c.targetOff.Add(point->TypeName(), point->ArrNo());
        return 0;
    }
    CFldRef fromData("FROMDATA", point->DB());
    CFldRef keepLast("KEEPLAST", point->DB());
    if (!point->GetLogical(fromData) && point->GetLogical(keepLast))
        return 0;
    const uint16_t m = MngrOf(target);
    const int checkOnly = gCalcRunState.MessData && m != HYDMNGR && m != ABNMNGR && m != METERMNGR;
    if (ApplyMessPoint(point, links, checkOnly) != 0) {
        char type[256] = {};
        CFldRef typeRef("VALUETYP", point->DB());
        point->GetStr(typeRef, type);
        CurLogPrintf(LOG_ERROR, GetStr1(kTxtNotApplied), i, name, type);
        c.notApplied.Add(point->TypeName(), point->ArrNo());
        return 0;
    }
    return 1;
}

} // namespace

int ApplyMessPoints(CLoadProfileEval& Ctx)
{
    const GenFileParams* gen = NetGenData();
    CKyxObjArr* points = Arr(MEASUREPOINTSMNGR);
    if (!gen || !gen->USEMESSDAT || MngrRecords(MEASUREPOINTSMNGR) == 0 || !points)
        return 0;
    if (PrepareMngr(MEASUREPOINTSMNGR, 1, 0, 0, nullptr) != 0)
        return -1;
    LoadTargetManagers(points);
    MessLinkMap links;
    if (BuildHeatLinkMaps(links) != 0)
        return -1;
    ClearMeasuredFlags();
    gAbverStat.mMsgMngr = MEASUREPOINTSMNGR;
    sNegativeMeters = 0;
    long applied = 0;
    int result = 0;
    {
        PointCollectors collectors;
        CAbPtr cursor;
        (void)cursor.Start(MEASUREPOINTSMNGR);
        const long total = cursor.RecCount();
        for (long i = 1; !cursor.AtEnd() && result == 0; cursor.Next(), ++i) {
            if (StatusProgress(0, 1, i, total, GetStr1(kTxtPointProgress), i, total) != 0) {
                result = -1;
                break;
            }
            auto* point = cursor.InMem() ? cursor.Obj() : nullptr;
            if (!point)
                continue;
            char name[200] = {};
            cursor.Name(name, sizeof name);
            std::snprintf(gAbverStat.mMsgLine, sizeof gAbverStat.mMsgLine, "%s %3ld: ", name, i);
            if (!Ctx.IsElectrical()) {
                AbConsValue value;
                if (CalcMessPointConsumption(cursor, value, Ctx, 0) != 0) {
                    result = -1;
                    break;
                }
                CFldRef fixVal("FIXVAL", point->DB());
                (void)point->SetDouble(fixVal, -value.Effective());
                if (point->FlushRec() != 0) {
                    result = -1;
                    break;
                }
            }
            if (IsMessPointActive(point))
                applied += ApplyActivePoint(point, i, links, collectors);
        }
        StatusAddPos(total);
    }
    StatusLog2Msg(STATUS_INFO, kLevel, GetStr1(kTxtPointsApplied), applied);
    if (sNegativeMeters != 0)
        StatusLog2Msg(STATUS_WARNING, kLevel, GetStr1(kTxtNegativeMeters), long(sNegativeMeters));
    if (gen->RAUBER && gCalcRunState.RoughCalib == 0) {
        gCalcRunState.RoughCalib = 2;
        int measured = 0;
        CKyxObjArr* hydrants = Arr(HYDMNGR);
        for (int32_t n = 1; hydrants && n <= hydrants->Count(); ++n)
            measured += (AbverObjFlags(hydrants->GetObj(n)) & ABFLAG_MEASURED) ? 1 : 0;
        gCalcRunState.RoughCalibCount = measured;
    }
    return result;
}

// Pump types and flap curves into the element tables before the balancing.
#include "SOURCE/loadprof/TypeTransfer.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/calcrun/QelaTanks.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <vector>

namespace {

constexpr int kPumpTypeTable = 3;
constexpr int kTxtReadingPumps = 1217;
constexpr int kTxtNoUnit = 1882;
constexpr int kTxtNoCatalogue = 2111;
constexpr int kTxtUnknownPump = 2112;
constexpr int kTxtNoCurve = 3662;
constexpr int kWarning = 0x40000;
constexpr int kError = 0x80000;
constexpr float kPerSecond = 3.6f;

CKyxObjArr* Arr(uint16_t m)
{
    return gNetzMngr && m >= 1 && m <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(m) : nullptr;
}

CKyxDbObj* Table(uint16_t m)
{
    CKyxObjArr* arr = Arr(m);
    return arr && arr->HasOwnTableFile() ? arr->DB() : nullptr;
}

int32_t Records(uint16_t m)
{
    CKyxDbObj* db = Table(m);
    return db && db->HasFile() ? db->RecCount() : 0;
}

template <class T>
T* Cache(CKyxDbObj& Db, const char* Name, int Typ)
{
    CFldRef ref(Name, 0);
    if (ref.GetFldNoInDB(&Db) <= 0)
        return nullptr;
    return static_cast<T*>(Db.CacheArr(ref, Typ, 0));
}

std::string Trimmed(CGraficObjwDB& Obj, CFldRef& Ref)
{
    char text[256] = {};
    Obj.GetStr(Ref, text);
    return TrimBlanks(text);
}

void ApplyPumpType(const CPumpTypeRec& t, size_t i, bool perSecond, float* const (&f)[5], int32_t* speed)
{
    const double values[5] = {t.PSTAT, t.PQ1, t.PQ2, t.QMIN, t.QMAX};
    const float scale[5] = {1, kPerSecond, kPerSecond * kPerSecond, kPerSecond, kPerSecond};
    for (int k = 0; k < 5; ++k)
        if (f[k])
            f[k][i] = float(values[k]) * (perSecond ? scale[k] : 1.0f);
    if (speed)
        speed[i] = t.NENNDREH;
}

// The flaps of one element type: the columns of position and type.
struct FlapKind {
    uint16_t Mngr;
    const char* PosFld;
    const char* TypFld;
};

constexpr FlapKind kFlapKinds[] = {{REGKLAPMNGR, "STELLUNG", "TYP"}, {HYSMNGR, "RKSTELLUNG", "REGKTYP"}};

// The state flags that carry the out-of-curve mark: a flap beyond its
// curve is shut by its position. Null for another class.
uint32_t* MarkWord(CGraficObjwDB& Obj)
{
    if (auto* hys = dynamic_cast<CHysObj*>(&Obj))
        return &hys->mRuleState;
    if (auto* flap = dynamic_cast<CReglerKlappeObj*>(&Obj))
        return &flap->mElemState;
    return nullptr;
}

void SetFlapZeta(CLoadProfileEval& Ctx, const FlapKind& Kind, CGraficObjwDB& Obj, CFldRef& Zeta)
{
    CFldRef posRef(Kind.PosFld, 0);
    CFldRef typRef(Kind.TypFld, 0);
    const float x = Obj.GetFloat(posRef);
    const std::string type = Trimmed(Obj, typRef);
    uint32_t* mark = MarkWord(Obj);
    if (mark)
        *mark &= ~kFlapOutOfCurve;
    if (Kind.Mngr == HYSMNGR && type.empty())
        return;
    const auto found = Ctx.mFlapTypes.find(type);
    if (found == Ctx.mFlapTypes.end() || found->second.empty()) {
        char name[256] = {};
        StatusLog2Msg(kError, 0, GetStr1(kTxtNoCurve), type.c_str(), Obj.GetName(name), int(Obj.ArrNo()));
        (void)Obj.SetFloat(Zeta, 0);
        return;
    }
    bool outside = false;
    const float zeta = FlapZetaAt(found->second, x, outside);
    if (outside && mark)
        *mark |= kFlapOutOfCurve;
    (void)Obj.SetFloat(Zeta, zeta);
}

bool NeedsFlapTypes()
{
    if (Records(REGKLAPMNGR) > 0)
        return true;
    CKyxObjArr* fittings = Arr(HYSMNGR);
    CKyxDbObj* db = Table(HYSMNGR);
    if (!fittings || !db || Records(HYSMNGR) == 0 || db->FldNo("REGKTYP") <= 0)
        return false;
    CFldRef typ("REGKTYP", 0);
    for (int32_t n = 1; n <= fittings->Count(); ++n)
        if (auto* obj = dynamic_cast<CGraficObjwDB*>(fittings->GetObj(n)); obj && !Trimmed(*obj, typ).empty())
            return true;
    return false;
}

} // namespace

std::string PumpTypeKey(const char* Type)
{
    char text[256] = {};
    std::snprintf(text, sizeof text, "%s", Type ? Type : "");
    TrimBlanks(text);
    OemUmlautsToAnsi(text);
    return UpperCaseCP1252(text);
}

int LoadPumpTypes(CLoadProfileEval& Ctx)
{
    Ctx.mPumpTypes.clear();
    char path[512] = {};
    GetTypeTableFileName(kPumpTypeTable, path);
    CDbObj db;
    if (!path[0] || db.Open(path, 1) != 0) {
        MessageDlog(GetStr1(kTxtNoCatalogue), path);
        return kPumpCatalogueMissing;
    }
    const int16_t key = db.FldNo("PUMPENTYP"), pstat = db.FldNo("PSTAT"), pq1 = db.FldNo("PQ1"),
                  pq2 = db.FldNo("PQ2"), speed = db.FldNo("NENNDREH"), qmin = db.FldNo("QMIN"),
                  qmax = db.FldNo("QMAX"), unit = db.FldNo("UNIT_TYPE");
    StatusProgress(0, 0, 0, 0, "%s", GetStr1(kTxtReadingPumps));
    CDupNameInfo dups;
    dups.Init(GetStr1(2182), path);
    std::map<std::string, int32_t> firstRec;
    const int32_t count = db.RecCount();
    for (int32_t rec = 0; rec < count; ++rec) {
        if (db.ReadRec(rec) < 0)
            continue;
        char text[256] = {};
        const std::string k = PumpTypeKey(key > 0 ? db.GetText(key, text) : "");
        if (const auto seen = firstRec.find(k); seen != firstRec.end()) {
            dups.Add(k.c_str(), rec + 1, seen->second + 1);
            continue;
        }
        firstRec.emplace(k, rec);
        CPumpTypeRec t;
        t.PSTAT = pstat > 0 ? db.GetDouble(pstat) : 0;
        t.PQ1 = pq1 > 0 ? db.GetDouble(pq1) : 0;
        t.PQ2 = pq2 > 0 ? db.GetDouble(pq2) : 0;
        t.NENNDREH = speed > 0 ? db.GetLong(speed) : 0;
        t.QMIN = qmin > 0 ? db.GetDouble(qmin) : 0;
        t.QMAX = qmax > 0 ? db.GetDouble(qmax) : 0;
        t.UNIT_TYPE = unit > 0 ? db.GetLong(unit) : 0;
        Ctx.mPumpTypes.emplace(k, t);
    }
    db.Close();
    return dups.Report() != 0 ? -1 : 0;
}

int TransferPumpTypes(CLoadProfileEval& Ctx)
{
    CKyxObjArr* pumps = Arr(PUMMNGR);
    CKyxDbObj* db = Table(PUMMNGR);
    if (!pumps || !db || Records(PUMMNGR) == 0)
        return 0;
    float* const caches[5] = {Cache<float>(*db, "PSTAT", TYPFLOAT), Cache<float>(*db, "PQ1", TYPFLOAT),
                              Cache<float>(*db, "PQ2", TYPFLOAT), Cache<float>(*db, "QMIN", TYPFLOAT),
                              Cache<float>(*db, "QMAX", TYPFLOAT)};
    int32_t* speed = Cache<int32_t>(*db, "NENNDREH", TYPLONG);
    const bool perSecond = gNetzMngr->GenData()->USELPERSEC || gNetzMngr->Data()->mLiterSeknd;
    CFldRef typRef("PUMPENTYP", 0);
    const int32_t count = std::min(pumps->Count(), db->ArrRecCount());
    for (int32_t i = 0; i < count; ++i) {
        auto* pump = dynamic_cast<CKyxDrawObj*>(pumps->GetObj(i + 1));
        if (!pump || pump->IsInactive())
            continue;
        (void)SwitchByTankLevel(*pump);
        char text[256] = {};
        const std::string key = PumpTypeKey(pump->GetStr(typRef, text));
        const auto found = Ctx.mPumpTypes.find(key);
        if (found == Ctx.mPumpTypes.end()) {
            StatusLog2Msg(kWarning, 0, GetStr1(kTxtUnknownPump), int(i + 1), key.c_str());
            continue;
        }
        if (perSecond && found->second.UNIT_TYPE == 0)
            StatusLog2Msg(kError, 0, GetStr1(kTxtNoUnit), key.c_str());
        ApplyPumpType(found->second, size_t(i), perSecond, caches, speed);
    }
    return 0;
}

int LoadFlapTypes(CLoadProfileEval& Ctx)
{
    if (!NeedsFlapTypes())
        return 0;
    TraceMsg(0, "Reglerklappen \xFC" "bertragen\n");
    if (ReadFlapTypeCatalogue(Ctx.mFlapTypes) != 0)
        TraceMsg(0, "LoadFlapTypes: the flap-type catalogue %s cannot be read\n", FlapTypeCataloguePath().c_str());
    return 0;
}

int TransferFlapZeta(CLoadProfileEval& Ctx, int TypFilter, int ObjFilter)
{
    for (const FlapKind& kind : kFlapKinds) {
        if (TypFilter != 0 && TypFilter != kind.Mngr)
            continue;
        CKyxObjArr* arr = Arr(kind.Mngr);
        CFldMap* map = arr ? arr->FldMap() : nullptr;
        if (!arr || !map || Records(kind.Mngr) == 0)
            continue;
        CFldRef& zeta = (*map)[CFldMap::kZeta];
        for (int32_t n = 1; n <= arr->Count(); ++n) {
            if (ObjFilter != 0 && ObjFilter != n)
                continue;
            auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
            if (obj && !obj->IsInactive())
                SetFlapZeta(Ctx, kind, *obj, zeta);
        }
    }
    return 0;
}

int UpdateFlapZeta(CLoadProfileEval& Ctx, int TypFilter, int ObjFilter)
{
    (void)LoadFlapTypes(Ctx);
    return TransferFlapZeta(Ctx, TypFilter, ObjFilter);
}

float FlapZetaAt(const CFlapCurve& Curve, float X, bool& Outside)
{
    Outside = false;
    if (Curve.empty())
        return 0;
    if (X >= Curve.front().mPos)
        return Curve.front().mZeta;
    if (X <= Curve.back().mPos) {
        Outside = true;
        return Curve.back().mZeta;
    }
    for (size_t i = 1; i < Curve.size(); ++i) {
        const CFlapPoint& g = Curve[i];
        if (g.mPos > X)
            continue;
        const CFlapPoint& h = Curve[i - 1];
        const float u = (X - h.mPos) / (g.mPos - h.mPos);
        return h.mZeta + (g.mZeta - h.mZeta) * u;
    }
    return Curve.back().mZeta;
}

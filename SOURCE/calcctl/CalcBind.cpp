// Field binding and data transfer of the work record.
#include "SOURCE/calcctl/CalcBind.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcctl/CalcElements.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcctl/CalcSnapshot.h"
#include "SOURCE/calcrun/AutoCalcFlds.h"
#include "SOURCE/calcrun/CalcHooks.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/calcrun/HouseConnCalc.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr const char* kSrc = "KYXXCALC";
constexpr int kNoCacheText = 2819;

CalcCallback sCalcCallback = nullptr;
// The deleted records' values of the run being transferred (see
// TransferCalcData).
std::unique_ptr<DeletedRecordsKeep> sDeletedKept;

CKyxObjArr* Mngr(uint16_t m)
{
    return gNetzMngr && m >= 1 && m <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(m) : nullptr;
}

CKyxDbObj* OpenDb(uint16_t m)
{
    CKyxObjArr* mngr = Mngr(m);
    return mngr && mngr->HasOwnTableFile() ? mngr->DB() : nullptr;
}

// The cache of a column of manager m, null when the table is not open or
// the column cannot be had.
void* Cache(uint16_t m, CFldRef Ref, int Typ)
{
    CKyxDbObj* db = OpenDb(m);
    if (!db)
        return nullptr;
    Ref.GetFldNoInDB(db);
    return db->CacheArr(Ref, Typ, 0);
}

float* Floats(uint16_t m, const char* Name)
{
    return static_cast<float*>(Cache(m, CFldRef(Name, 0), TYPFLOAT));
}

// A field-map entry of manager m; null when the manager has no map.
CFldMap* MapOf(uint16_t m)
{
    CKyxObjArr* mngr = Mngr(m);
    return mngr ? mngr->FldMap() : nullptr;
}

float* MapFloats(CFldMap& Map, uint16_t m, int Entry)
{
    return static_cast<float*>(Cache(m, Map[Entry], TYPFLOAT));
}

int BindNodes(CCalcData& Cd)
{
    CFldMap* map = MapOf(KNOMNGR);
    if (!map) {
        AssertFailed("FldMap = ((CKnoArr*)gNetzMngr->Obj(KNOMNGR))->FldMap()", kSrc, __LINE__);
        return -1;
    }
    Cd.p = MapFloats(*map, KNOMNGR, CFldMap::kPress);
    Cd.qe = MapFloats(*map, KNOMNGR, CFldMap::kFlow);
    Cd.t = MapFloats(*map, KNOMNGR, CFldMap::kTemp);
    Cd.b = MapFloats(*map, KNOMNGR, CFldMap::kHo);
    Cd.tmess = Floats(KNOMNGR, "TMESS");
    Cd.feuchte = MapFloats(*map, KNOMNGR, CFldMap::kFeuchte);
    Cd.kond = MapFloats(*map, KNOMNGR, CFldMap::kKondensat);
    Cd.berfluss = Floats(KNOMNGR, "BERFLUSS");
    Cd.solldruck = Floats(KNOMNGR, "SOLLDRUCK");
    Cd.tmin = Floats(KNOMNGR, "TMIN");
    Cd.tmax = Floats(KNOMNGR, "TMAX");
    Cd.tmed = Floats(KNOMNGR, "TMED");
    CKyxDbObj* db = OpenDb(KNOMNGR);
    if (gNetzMngr->GenData()->QUALI != 0 && db) {
        const size_t bytes = size_t(CVirtualDb::ElemSize(TYPFLOAT)) * size_t(db->ArrRecCount());
        for (float* arr : {Cd.tmin, Cd.tmed, Cd.tmax})
            if (arr)
                std::memset(arr, 0, bytes);
    }
    Cd.rho = Floats(KNOMNGR, "RHO");
    Cd.eta = Floats(KNOMNGR, "ETA");
    Cd.pmess = Floats(KNOMNGR, "PMESS");
    Cd.rhon = Floats(KNOMNGR, "RHON");
    Cd.qualcount = 0;
    for (int i = 0; i < kCalcMaxQual; ++i)
        Cd.quali[i] = Cd.qualm[i] = nullptr;
    for (int n = 2; db && n <= kCalcMaxQual + 1; ++n) {
        char name[24];
        std::snprintf(name, sizeof name, "QUALI%d", n);
        CFldRef quali(name, 0);
        if (quali.GetFldNoInDB(db) <= 0)
            break;
        if (!(Cd.quali[Cd.qualcount] = static_cast<float*>(db->CacheArr(quali, TYPFLOAT, 0))))
            return -1;
        std::snprintf(name, sizeof name, "QUALM%d", n);
        CFldRef qualm(name, 0);
        if (qualm.GetFldNoInDB(db) > 0 && !(Cd.qualm[Cd.qualcount] = static_cast<float*>(db->CacheArr(qualm, TYPFLOAT, 0))))
            return -1;
        ++Cd.qualcount;
    }
    Cd.abgaenge = static_cast<int16_t*>(Cache(KNOMNGR, CFldRef("ABGAENGE", 0), TYPSHORT));
    Cd.kfak = Floats(KNOMNGR, "KFAK");
    return 0;
}

int BindLinks(CCalcData& Cd)
{
    CFldMap* map = MapOf(LEIMNGR);
    if (!map) {
        AssertFailed("FldMap = gNetzMngr->Obj(LEIMNGR)->FldMap()", kSrc, __LINE__);
        return -1;
    }
    Cd.knoa = static_cast<int32_t*>(Cache(LEIMNGR, (*map)[CFldMap::kKnoNo], TYPLONG));
    Cd.knob = static_cast<int32_t*>(Cache(LEIMNGR, (*map)[CFldMap::kEndNo], TYPLONG));
    Cd.q = MapFloats(*map, LEIMNGR, CFldMap::kFlow);
    Cd.qw = MapFloats(*map, LEIMNGR, 62);
    Cd.wmengist = Floats(WAEMNGR, "WMENGIST");
    Cd.flussist = Floats(WAEMNGR, "FLUSSIST");
    Cd.wqmax = Floats(WAEMNGR, "QMAX");
    Cd.tu = MapFloats(*map, LEIMNGR, 63);
    Cd.conprice = Floats(LEIMNGR, "CONPRICE");
    Cd.diaprice = Floats(LEIMNGR, "DIAPRICE");
    Cd.vm = MapFloats(*map, LEIMNGR, CFldMap::kVm);
    Cd.re = MapFloats(*map, LEIMNGR, 68);
    Cd.lambda = MapFloats(*map, LEIMNGR, 67);
    Cd.ploss = MapFloats(*map, LEIMNGR, CFldMap::kPLoss);
    Cd.raunomi = Floats(LEIMNGR, "RAUNOMI");
    Cd.rauvari = Floats(LEIMNGR, "RAUVARI");
    Cd.zetanomi = Floats(LEIMNGR, "ZETANOMI");
    Cd.pipevol = Floats(LEIMNGR, "PIPEVOL");
    Cd.gasvol = Floats(LEIMNGR, "GASVOL");
    return 0;
}

int BindFittings(CCalcData& Cd)
{
    if (!MapOf(PUMMNGR)) {
        AssertFailed("FldMap = gNetzMngr->Obj(PUMMNGR)->FldMap()", kSrc, __LINE__);
        return -1;
    }
    Cd.pwl = Floats(PUMMNGR, "PQ1");
    Cd.pwt = Floats(PUMMNGR, "PQ2");
    Cd.pst = Floats(PUMMNGR, "PSTAT");
    Cd.nenndreh = static_cast<int32_t*>(Cache(PUMMNGR, CFldRef("NENNDREH", 0), TYPLONG));
    Cd.solldreh = static_cast<int32_t*>(Cache(PUMMNGR, CFldRef("SOLLDREH", 0), TYPLONG));
    if (CalcMngrCount(REGMNGR) > 0) {
        Cd.kg = Floats(REGMNGR, "KG");
        Cd.kvs = Floats(REGMNGR, "KVS");
        Cd.rqmax = Floats(REGMNGR, "QMAX");
        Cd.rpmax = Floats(REGMNGR, "PMAX");
    }
    if (CalcMngrCount(HEATGENERATORMNGR) > 0) {
        Cd.psetsupply = Floats(HEATGENERATORMNGR, "PSETSUPPLY");
        Cd.psetreturn = Floats(HEATGENERATORMNGR, "PSETRETURN");
        Cd.psetmiddle = Floats(HEATGENERATORMNGR, "PSETMIDDLE");
        Cd.supplyport = Floats(HEATGENERATORMNGR, "SUPPLYPORT");
        Cd.tempsupply = Floats(HEATGENERATORMNGR, "TEMPSUPPLY");
        Cd.tempreturn = Floats(HEATGENERATORMNGR, "TEMPRETURN");
        Cd.humidity = Floats(HEATGENERATORMNGR, "HUMIDITY");
        Cd.dpmin = Floats(HEATGENERATORMNGR, "DPMIN");
        if (CFldMap* map = MapOf(HEATGENERATORMNGR))
            Cd.clientno = static_cast<int32_t*>(Cache(HEATGENERATORMNGR, (*map)[CFldMap::kClientNo], TYPLONG));
    }
    return 0;
}

// The first array the solver cannot do without that has no column or
// block; null when all are there.
const char* MissingRequired(const CCalcData& Cd)
{
    const std::pair<const void*, const char*> required[] = {
        {Cd.gh, "gh"},       {Cd.p, "p"},         {Cd.qe, "qe"},       {Cd.t, "t"},
        {Cd.b, "b"},         {Cd.tmess, "tmess"}, {Cd.feuchte, "feuchte"}, {Cd.kond, "kond"},
        {Cd.berfluss, "berfluss"}, {Cd.solldruck, "solldruck"}, {Cd.tmin, "tmin"}, {Cd.tmax, "tmax"},
        {Cd.tmed, "tmed"},   {Cd.rho, "rho"},     {Cd.eta, "eta"},     {Cd.pmess, "pmess"},
        {Cd.rhon, "rhon"},   {Cd.knoa, "knoa"},   {Cd.knob, "knob"},   {Cd.q, "q"},
        {Cd.tu, "tu"},       {Cd.vm, "vm"},       {Cd.re, "re"},       {Cd.lambda, "lambda"},
        {Cd.ploss, "ploss"}, {Cd.qw, "qw"},       {Cd.conprice, "conprice"}, {Cd.diaprice, "diaprice"}};
    for (const auto& [arr, name] : required)
        if (!arr)
            return name;
    return nullptr;
}

// Element size of a cache type as the copy steps use it.
int ElemSizeOf(int Typ)
{
    return CVirtualDb::ElemSize(Typ);
}

int Copy(void* Arr, int32_t Base, int Typ, uint16_t m, CFldRef Ref, int Direction)
{
    return CopyCalcSlice(Arr, Base, Typ, m, Ref, Direction);
}

int CopyMap(void* Arr, int32_t Base, int Typ, uint16_t m, CFldMap& Map, int Entry, int Direction)
{
    return CopyCalcSlice(Arr, Base, Typ, m, Map[Entry], Direction);
}

int MissingMap(uint16_t m)
{
    char text[96];
    std::snprintf(text, sizeof text, "FldMap = gNetzMngr->Obj(%u)->FldMap()", unsigned(m));
    AssertFailed(text, kSrc, __LINE__);
    return -1;
}

int TransferNodes(CCalcData& Cd, int Mode)
{
    int32_t k = 0;
    for (const CCalcObjRow* r = kCalcObjTable; r->Kind != 0; ++r) {
        // Field references are checked against the tables on the first
        // row; the rows after it trust them.
        if (r != kCalcObjTable)
            gSkipFldRefCheck = 1;
        if (r->Kind != CALCOBJ_NODE || !IsCalcRowActive(*r))
            continue;
        const uint16_t m = r->Mngr;
        if (!(r->Flags & CALCOBJF_MAPPED)) {
            CFldMap* map = MapOf(m);
            if (!map)
                return MissingMap(m);
            if (m != KNOMNGR) {
                if (CopyMap(Cd.qe, k, TYPFLOAT, m, *map, CFldMap::kFlow, Mode)
                    || CopyMap(Cd.p, k, TYPFLOAT, m, *map, CFldMap::kPress, Mode)
                    || CopyMap(Cd.t, k, TYPFLOAT, m, *map, CFldMap::kTemp, Mode)
                    || CopyMap(Cd.b, k, TYPFLOAT, m, *map, CFldMap::kHo, Mode)
                    || CopyMap(Cd.feuchte, k, TYPFLOAT, m, *map, CFldMap::kFeuchte, Mode)
                    || CopyMap(Cd.kond, k, TYPFLOAT, m, *map, CFldMap::kKondensat, Mode))
                    return -1;
            }
            if (Mode == 0 && CopyMap(Cd.gh, k, TYPFLOAT, m, *map, CFldMap::kGeoH, 0))
                return -1;
            if (TransferNodeData(Cd, k, m, Mode) != 0)
                return -1;
        }
        k += CalcMngrCount(m);
    }
    return 0;
}

// The copy steps of one link row at base k.
int TransferLinkRow(CCalcData& Cd, int Mode, uint16_t m, int32_t k, CFldMap& map)
{
    const GenFileParams* gen = gNetzMngr->GenData();
    if (m != LEIMNGR) {
        if (Mode == 0
            && (CopyMap(Cd.knoa, k, TYPLONG, m, map, CFldMap::kKnoNo, 0)
                || CopyMap(Cd.knob, k, TYPLONG, m, map, CFldMap::kEndNo, 0)))
            return -1;
        if (CopyMap(Cd.q, k, TYPFLOAT, m, map, CFldMap::kFlow, Mode) || TransferDerivedAutoCalcFields(m, k, Mode))
            return -1;
    }
    if (Mode == 0
        && (CopyMap(Cd.rol, k, TYPFLOAT, m, map, CFldMap::kRorl, 0) || CopyMap(Cd.ze, k, TYPFLOAT, m, map, CFldMap::kZeta, 0)
            || CopyMap(Cd.wdz, k, TYPFLOAT, m, map, CFldMap::kWdZahl, 0)))
        return -1;
    if (CopyMap(Cd.lkond, k, TYPFLOAT, m, map, CFldMap::kKondensat, Mode) || CopyMap(Cd.tu, k, TYPFLOAT, m, map, 63, Mode)
        || CopyMap(Cd.qw, k, TYPFLOAT, m, map, 62, Mode) || CopyMap(Cd.re, k, TYPFLOAT, m, map, 68, Mode)
        || CopyMap(Cd.lambda, k, TYPFLOAT, m, map, 67, Mode) || CopyMap(Cd.ploss, k, TYPFLOAT, m, map, CFldMap::kPLoss, Mode))
        return -1;
    const bool optimise = gCalcRunState.Optimise != 0;
    if ((Mode == 0 || optimise) && CopyMap(Cd.dr, k, TYPFLOAT, m, map, CFldMap::kDm, Mode))
        return -1;
    const bool estimated = gCalcRunState.StateEst && gen->RAUBER;
    if ((Mode == 0 || optimise || estimated)
        && (CopyMap(Cd.rh, k, TYPFLOAT, m, map, CFldMap::kRau, Mode) || CopyMap(Cd.ze, k, TYPFLOAT, m, map, CFldMap::kZeta, Mode)))
        return -1;
    if (m == REGMNGR) {
        if (Mode == 0
            && (Copy(Cd.psoll, 0, TYPFLOAT, m, CFldRef("PMESS", 0), 0) || Copy(Cd.qsoll, 0, TYPFLOAT, m, CFldRef("QSOLL", 0), 0)))
            return -1;
        if (Mode == 1 && CopyMap(Cd.ze, k, TYPFLOAT, m, map, CFldMap::kZeta, 1))
            return -1;
        if (Copy(Cd.regtol, 0, TYPFLOAT, m, CFldRef("TOLP", 0), Mode))
            return -1;
    }
    if (m == RUCKMNGR && Copy(Cd.regtol, CalcMngrCount(REGMNGR), TYPFLOAT, m, CFldRef("TOLP", 0), Mode))
        return -1;
    if (m == CONDENSREMOVERMNGR) {
        const int32_t base = CalcMngrCount(WAEMNGR);
        if (Copy(Cd.wmengist, base, TYPFLOAT, m, CFldRef("WMENGIST", 0), Mode)
            || Copy(Cd.flussist, base, TYPFLOAT, m, CFldRef("FLUSSIST", 0), Mode))
            return -1;
    }
    return 0;
}

int TransferLinks(CCalcData& Cd, int Mode)
{
    int32_t k = 0;
    for (const CCalcObjRow* r = kCalcObjTable; r->Kind != 0; ++r) {
        if (r->Kind != CALCOBJ_LINK || !IsCalcRowActive(*r))
            continue;
        const uint16_t m = r->Mngr;
        if (r->Flags & CALCOBJF_MAPPED) {
            k += CalcMngrCount(m);
            continue;
        }
        CFldMap* map = MapOf(m);
        if (!map)
            return MissingMap(m);
        if (Mode == 1)
            RemoveFittingLosses(Cd, k, m);
        if (TransferLinkRow(Cd, Mode, m, k, *map) || TransferLinkData(Cd, k, m, Mode) != 0)
            return -1;
        k += CalcMngrCount(m);
        if (m == LEIMNGR && r->Flags == 0 && FireFlowTransfer(Cd, Mode, k))
            return -1;
        if (m == HLEIMNGR) {
            const int mapped = Mode == 0 ? (SetHousePipeNodes(Cd) || SetupHouseConnLinks(Cd)) : MapHouseConnFlows(Cd);
            if (mapped)
                return -1;
        }
    }
    return 0;
}

} // namespace

CalcCallback SetCalcCallback(CalcCallback Callback)
{
    CalcCallback previous = sCalcCallback;
    sCalcCallback = Callback;
    return previous;
}

int BindCalcFields(CCalcData& Cd)
{
    if (!gNetzMngr)
        return -1;
    if (BindNodes(Cd) || BindLinks(Cd) || BindFittings(Cd))
        return -1;
    if (BindAutoCalcFields(Cd) != 0)
        return -1;
    if (!Cd.pwl || !Cd.pwt || !Cd.pst || !Cd.nenndreh || !Cd.solldreh || !Cd.regtol)
        TraceMsg(1, "Einige Pumpen od. Regler-CachArrays sind nicht vorhanden...(Datei n.vorhanden?)\n");
    if (const char* missing = MissingRequired(Cd)) {
        TraceMsg(0, "BindCalcFields: the solver array %s has no column\n", missing);
        return -1;
    }
    return 0;
}

int CopyCalcSlice(void* Arr, int32_t Base, int Typ, uint16_t m, CFldRef& Fld, int Direction)
{
    CKyxDbObj* db = OpenDb(m);
    if (!db || Fld.GetFldNoInDB(db) < 1)
        return 0;
    if (!Arr) {
        AssertFailed("Arr", kSrc, __LINE__);
        return -1;
    }
    void* cache = db->CacheArr(Fld, -1, 0);
    if (!cache) {
        MessageDlog(GetStr1(kNoCacheText), Fld.Name());
        return 0;
    }
    if (db->SizeTyp(Fld.FldNo()) != Typ) {
        AssertFailed("SizeTyp == theDb->SizeTyp(FldNo.FldNo())", kSrc, __LINE__);
        return -1;
    }
    const int64_t size = ElemSizeOf(Typ);
    char* slice = static_cast<char*>(Arr) + int64_t(Base) * size;
    if (slice == cache)
        return 0;
    const size_t bytes = size_t(int64_t(db->RecCount()) * size);
    if (Direction == 0)
        std::memcpy(slice, cache, bytes);
    else
        std::memcpy(cache, slice, bytes);
    return 0;
}

int TransferCalcData(CCalcData& Cd, int Mode)
{
    if (!gNetzMngr)
        return -1;
    if (Mode != 0 && sCalcCallback)
        sCalcCallback(&Cd, Mode);
    // Deleted records keep what they held before the run: the solver
    // writes into every slot of the caches.
    if (Mode == 0)
        sDeletedKept = std::make_unique<DeletedRecordsKeep>();
    const int trusted = gSkipFldRefCheck.exchange(0);
    const int moved = TransferNodes(Cd, Mode) || TransferLinks(Cd, Mode) ? -1 : 0;
    gSkipFldRefCheck = trusted;
    if (Mode != 0 && sDeletedKept)
        sDeletedKept->Restore();
    if (moved != 0)
        return -1;
    if (Mode == 0) {
        if (gCalcRunState.HouseAssign && PrepareHouseNodeHeights(Cd))
            return -1;
        if (sCalcCallback)
            sCalcCallback(&Cd, 0);
        PrepareMeasureAges(Cd);
    }
    TraceCalc(Cd, "TransferCalcData", Mode, "", 0);
    if (Mode == 0 && Cd.q0 && Cd.q)
        std::memcpy(Cd.q0, Cd.q, sizeof(float) * size_t(Cd.lmax));
    return 0;
}

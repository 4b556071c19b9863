// The registry of the automatically calculated fields and its registration
// at start.
#include "SOURCE/calcrun/AutoCalcFlds.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CVirtualDb.h"

#include <cstdio>
#include <strings.h>

constinit CAutoCalcFlds gAutoCalcFlds;

namespace {

constexpr const char* kSrc = "KyxACalc";

// Value types of the entries' arrays, the cache types of their columns: a
// logical field is held as its stored text (one character, 'J' or 'N'),
// which is how the measuring-point columns are cached and how the solver
// reads them.
constexpr int kLogical = TYPTEXT;
constexpr int kShort = TYPSHORT;
constexpr int kLong = TYPLONG;
constexpr int kFloat = TYPFLOAT;
constexpr int kDouble = TYPDOUBLE;

struct AutoCalcRow {
    int Index;
    uint16_t Typ;
    const char* Name;
    int CacheTyp;
    int Flags;
};

// Nodes from 0, pipes from 40, then the fittings that share the pipes'
// arrays (pumps 60, valves 80, regulators 100, heat exchangers 120,
// condensate removers 140, heat generators 160), consumers from 180 and
// measuring points from 200; 236 stays free.
constexpr AutoCalcRow kRows[] = {
    {0, 1, "SIGMAP", kDouble, AUTOCALCF_STATEEST},
    {1, 1, "SIGMAFLOW", kDouble, AUTOCALCF_STATEEST},
    {2, 1, "SIGMATEMP", kDouble, AUTOCALCF_STATEEST},
    {3, 1, "SIGMAW", kDouble, AUTOCALCF_STATEEST},
    {4, 1, "SIGMAHUMID", kDouble, AUTOCALCF_STATEEST},
    {5, 1, "SIGMAQUA1", kDouble, AUTOCALCF_STATEEST},
    {6, 1, "SIGMAQUA2", kDouble, AUTOCALCF_STATEEST},
    {7, 1, "SIGMAQUA3", kDouble, AUTOCALCF_STATEEST},
    {8, 1, "SIGMATMIN", kDouble, AUTOCALCF_STATEEST},
    {9, 1, "SIGMATMAX", kDouble, AUTOCALCF_STATEEST},
    {10, 1, "SIGMACONDE", kDouble, AUTOCALCF_STATEEST},
    {11, 1, "PMESS", kFloat, 0},
    {12, 1, "PLIMITLOW", kFloat, 0},
    {13, 1, "PLIMITHIGH", kFloat, AUTOCALCF_STATEEST},
    {14, 1, "TLIMITLOW", kFloat, AUTOCALCF_STATEEST},
    {15, 1, "TLIMITHIGH", kFloat, AUTOCALCF_STATEEST},
    {16, 1, "BERSTATUS", kShort, 0},
    {17, 1, "H0", kDouble, 0},
    {18, 1, "CO2", kDouble, 0},
    {19, 1, "H2", kDouble, 0},
    {20, 1, "N2", kDouble, 0},
    {40, 2, "SIGMAFLOW", kDouble, AUTOCALCF_STATEEST},
    {41, 2, "SIGMAVM", kDouble, AUTOCALCF_STATEEST},
    {42, 2, "SIGMAW", kDouble, AUTOCALCF_STATEEST},
    {43, 2, "SIGMACONDE", kDouble, AUTOCALCF_STATEEST},
    {44, 2, "RAUZONE", kDouble, 0},
    {45, 2, "NEWCONDENS", kDouble, 0},
    {46, 2, "BATCHES", kLong, 0},
    {47, 2, "TRASSE", kLong, 0},
    {60, 3, "SIGMAFLOW", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {61, 3, "SIGMAVM", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {62, 3, "SIGMAW", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {63, 3, "SIGMACONDE", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {80, 4, "SIGMAFLOW", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {81, 4, "SIGMAVM", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {82, 4, "SIGMAW", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {83, 4, "SIGMACONDE", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {100, 7, "SIGMAFLOW", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {101, 7, "SIGMAVM", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {102, 7, "SIGMAW", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {103, 7, "SIGMACONDE", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {104, 7, "ACCLASS", kDouble, 0},
    {120, 31, "SIGMAFLOW", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {121, 31, "SIGMAVM", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {122, 31, "SIGMAW", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {123, 31, "SIGMACONDE", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {140, 56, "SIGMAFLOW", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {141, 56, "SIGMAVM", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {142, 56, "SIGMAW", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {143, 56, "SIGMACONDE", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {160, 50, "SIGMAFLOW", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {161, 50, "SIGMAVM", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {162, 50, "SIGMAW", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {163, 50, "SIGMACONDE", kDouble, AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
    {180, 5, "SIGMAQNORM", kDouble, AUTOCALCF_STATEEST},
    {181, 5, "SIGMAQANNO", kDouble, AUTOCALCF_STATEEST},
    {182, 5, "SIGMAQMAN", kDouble, AUTOCALCF_STATEEST},
    {183, 5, "FEUCHTE", kDouble, AUTOCALCF_STATEEST},
    {184, 5, "SIGMAQPROF", kDouble, AUTOCALCF_STATEEST},
    {200, 69, "CLIENTNO", kLong, 0},
    {201, 69, "CLIENTTYP", kLong, 0},
    {202, 69, "METERTYP", kLogical, 0},
    {203, 69, "BEGIN", kFloat, 0},
    {204, 69, "END", kFloat, 0},
    {205, 69, "SIGMAMESS", kFloat, 0},
    {206, 69, "MAXERROR", kFloat, 0},
    {207, 69, "ERRCONSTA", kFloat, 0},
    {208, 69, "ERRCONSTB", kFloat, 0},
    {209, 69, "VALUE", kFloat, 0},
    {210, 69, "ZLXSTATUS", kLong, 0},
    {211, 69, "REMOTESTAT", kLong, 0},
    {212, 69, "VALUETYP", kLogical, 0},
    {213, 69, "AKTIV", kLogical, 0},
    {214, 69, "OLDVALUE", kFloat, 0},
    {215, 69, "OLDZLXSTAT", kLong, 0},
    {216, 69, "OLDREMSTAT", kLong, 0},
    {217, 69, "FIXVAL", kFloat, 0},
    {218, 69, "BIAS", kFloat, 0},
    {219, 69, "FIXACTIVE", kLogical, 0},
    {220, 69, "TEMPREF", kFloat, 0},
    {221, 69, "PREF", kFloat, 0},
    {222, 69, "KORRVALUE", kFloat, 0},
    {223, 69, "UNCERTAIN", kFloat, 0},
    {224, 69, "ESTIMATE", kFloat, 0},
    {225, 69, "RESIDUAL", kFloat, 0},
    {226, 69, "IMEXSTATE", kLogical, 0},
    {227, 69, "RHOREF", kFloat, 0},
    {228, 69, "USEDVALUE", kFloat, 0},
    {229, 69, "FACTOR", kFloat, 0},
    {230, 69, "ADAPTION", kLogical, 0},
    {231, 69, "GODVALUE", kFloat, 0},
    {232, 69, "GODREMSTAT", kLong, 0},
    {233, 69, "MAXVALUE", kFloat, 0},
    {234, 69, "SOURCE", kLogical, 0},
    {235, 69, "SUMMAND", kFloat, 0},
    {237, 69, "GEOH", kFloat, 0},
    {238, 69, "FROMDATA", kLogical, 0},
    {239, 69, "MINVALUE", kFloat, 0},
};

} // namespace

int CAutoCalcFlds::Register(int Index, uint16_t Typ, const char* Name, int CacheTyp, int Flags)
{
    char expression[64];
    if (Index < 0) {
        std::snprintf(expression, sizeof expression, "%d >= 0", Index);
        ReportInternalError(expression, 0, "Indexnumber out of range", kSrc, __LINE__);
        return -1;
    }
    if (Index >= AUTOCALCF_MAXFLDS) {
        std::snprintf(expression, sizeof expression, "%d < AUTOCALCF_MAXFLDS", Index);
        ReportInternalError(expression, 0, "Indexnumber too high", kSrc, __LINE__);
        return -1;
    }
    CAutoCalcFld& entry = mData[Index];
    if (entry.mUsed) {
        std::snprintf(expression, sizeof expression, "! mData[%d].mUsed", Index);
        ReportInternalError(expression, 0, "Indexnumber already assigned", kSrc, __LINE__);
        return -1;
    }
    entry.mUsed = 1;
    entry.mTyp = Typ;
    entry.mFld.Set(Name, 0);
    entry.mCacheTyp = CacheTyp;
    entry.mFlags = Flags;
    entry.mBinding = nullptr;
    return 0;
}

int RegisterAutoCalcFields()
{
    for (const AutoCalcRow& r : kRows)
        if (gAutoCalcFlds.Register(r.Index, r.Typ, r.Name, r.CacheTyp, r.Flags) != 0)
            return -1;
    return 0;
}

namespace {

bool IsBound(const CAutoCalcFld& e)
{
    return e.mUsed && !(e.mFlags & AUTOCALCF_DERIVED);
}

// State-estimation entries take part only in a state-estimation run or in
// a network of a medium that is always estimated.
bool StateEstWanted()
{
    return gCalcRunState.StateEst || (gNetzMngr && IsSEMedium(gNetzMngr->Medium()));
}

bool Wanted(const CAutoCalcFld& e)
{
    return !(e.mFlags & AUTOCALCF_STATEEST) || StateEstWanted();
}

CKyxDbObj* OpenTable(uint16_t Typ)
{
    if (!gNetzMngr)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->Obj(Typ);
    return mngr && mngr->HasOwnTableFile() ? mngr->DB() : nullptr;
}

// The pipe entry (not derived) of the derived entry's name, or -1.
int PipeEntryOf(const CAutoCalcFld& e)
{
    for (int x = 0; x < AUTOCALCF_MAXFLDS; ++x) {
        const CAutoCalcFld& p = gAutoCalcFlds.mData[x];
        if (IsBound(p) && p.mTyp == LEIMNGR && strcasecmp(p.mFld.Name(), e.mFld.Name()) == 0)
            return x;
    }
    return -1;
}

} // namespace

void InitAutoCalcBindings(CAutoCalcBinding* Slots)
{
    for (int i = 0; i < kAutoCalcSlots; ++i)
        Slots[i] = CAutoCalcBinding{};
    int next = 0;
    for (CAutoCalcFld& e : gAutoCalcFlds.mData) {
        e.mBinding = nullptr;
        if (!IsBound(e))
            continue;
        if (next >= kAutoCalcSlots) {
            InternalError("Slot < kAutoCalcSlots", next, kSrc, __LINE__);
            continue;
        }
        e.mBinding = &Slots[next++];
    }
    for (CAutoCalcFld& e : gAutoCalcFlds.mData) {
        if (!e.mUsed || !(e.mFlags & AUTOCALCF_DERIVED))
            continue;
        const int x = PipeEntryOf(e);
        e.mBinding = x >= 0 ? gAutoCalcFlds.mData[x].mBinding : nullptr;
    }
}

int BindAutoCalcFields(CCalcData&)
{
    for (CAutoCalcFld& e : gAutoCalcFlds.mData) {
        if (!IsBound(e) || !e.mBinding)
            continue;
        CAutoCalcBinding& slot = *e.mBinding;
        slot = CAutoCalcBinding{};
        CKyxDbObj* db = OpenTable(e.mTyp);
        if (!db || !Wanted(e))
            continue;
        const int16_t no = e.mFld.GetFldNoInDB(db);
        // A text column the table lacks cannot be made up in the caches: the
        // slot stays empty and the solver reads the logical field as blank.
        if (no <= 0 && e.mCacheTyp == kLogical) {
            TraceMsg(1, "AutoCalcField %s is not in %s and reads as blank\n", e.mFld.Name(), db->Path());
            continue;
        }
        slot.mName = e.mFld.Name();
        slot.mCount = db->ArrRecCount();
        slot.mLen = no > 0 ? db->FldLen(no, 0) : 0;
        slot.mArr = db->CacheArr(e.mFld, e.mCacheTyp, 0);
        if (!slot.mArr) {
            MessageDlog("AutoCalcField %s not found in %s", e.mFld.Name(), db->Path());
            return -1;
        }
    }
    return 0;
}

int TransferDerivedAutoCalcFields(uint16_t Typ, int32_t First, int Direction)
{
    for (CAutoCalcFld& e : gAutoCalcFlds.mData) {
        if (!e.mUsed || e.mTyp != Typ || !(e.mFlags & AUTOCALCF_DERIVED) || !Wanted(e))
            continue;
        const int x = PipeEntryOf(e);
        if (x < 0) {
            InternalError("p", 0, kSrc, __LINE__);
            return -1;
        }
        const CAutoCalcFld& pipe = gAutoCalcFlds.mData[x];
        if (pipe.mCacheTyp != e.mCacheTyp) {
            InternalError("mData[i].mCacheTyp == mData[x].mCacheTyp", x, kSrc, __LINE__);
            return -1;
        }
        CKyxDbObj* db = OpenTable(Typ);
        const CAutoCalcBinding* slot = pipe.mBinding;
        const int32_t records = db ? db->RecCount() : 0;
        // The slice must lie inside the pipes' array, or the copy would
        // run past the cache block.
        if (slot && slot->mArr && (First < 0 || int64_t(First) + records > slot->mCount)) {
            InternalError("First + RecCount <= mCount", First, kSrc, __LINE__);
            return -1;
        }
        if (CopyCalcSlice(slot ? slot->mArr : nullptr, First, e.mCacheTyp, Typ, e.mFld, Direction) != 0)
            return -1;
    }
    return 0;
}

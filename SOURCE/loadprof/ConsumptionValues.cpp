// The consumption of one consumer record and its node sums (see the
// header).
#include "SOURCE/loadprof/ConsumptionValues.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/AbverMess.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/dialogs/AskContinue.h"
#include "SOURCE/loadprof/ConsumptionAreaRun.h"
#include "SOURCE/loadprof/LoadProfileEval.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kKindHourly = 1;
constexpr int kKindYearly = 2;
constexpr int kKindMeasured = 4;
constexpr int kCancelled = 34;
constexpr double kPerSecond = 1 / 3.6;

constexpr int kTxtNoReadingPeriod = 3147;
constexpr int kTxtUnknownSource = 3141;
constexpr int kTxtAskDataSrc = 3149;
constexpr int kTxtNoCalorificValue = 3699;
constexpr int kTxtHourlyValue = 3719;

double Col(CAbPtr& c, int16_t no)
{
    return no > 0 && c.DB() ? c.DB()->GetDouble(no) : 0.0;
}

int16_t ColNo(CAbPtr& c, const char* name)
{
    return c.DB() ? c.DB()->FldNo(name) : int16_t(0);
}

std::string Describe(CAbPtr& c)
{
    char name[256] = {};
    c.Name(name, sizeof name);
    return name;
}

void CountError()
{
    std::atomic_ref<int32_t>(gAbverStat.mWarn3687).fetch_add(1);
}

// Yearly heat over the calorific value; -1 when the user cancels at a
// missing calorific value.
int HeatToValue(double heat, double& value, CAbPtr& c, CLoadProfileEval& ctx, int quiet)
{
    const GenFileParams* gen = NetGenData();
    const double ho = gen ? gen->HO : 0.0;
    if (ho != 0) {
        value = heat / ho;
        return 0;
    }
    CurLogPrintf(LOG_ERROR, GetStr1(kTxtNoCalorificValue), c.TypeName(), long(c.RecNo1()));
    if (quiet || ctx.mNoAskHeat)
        return 0;
    StatusLog2Msg(STATUS_ERROR, 3, GetStr1(kTxtNoCalorificValue), c.TypeName(), long(c.RecNo1()));
    return AskContinue(&ctx.mNoAskHeat, GetStr1(kTxtNoCalorificValue), c.TypeName(), long(c.RecNo1())) ? 0 : -1;
}

// The hourly mean of yearly data (see ReadConsumptionValue).
int ReadYearly(AbConsValue& v, double heat, CAbPtr& c, CLoadProfileEval& ctx, int quiet)
{
    const GenFileParams* gen = NetGenData();
    double days = gen ? gen->METERDAYS : 0;
    const int32_t d1 = c.Date1();
    const int32_t d2 = c.Date2();
    if (d1 != 0 && d2 != 0 && d2 > d1)
        days = d2 - d1;
    if (heat != 0 && HeatToValue(heat, v.Base, c, ctx, quiet) != 0)
        return -1;
    if (!(days > 0)) {
        // Without a reading period the mean is not defined: the record
        // counts as an error and gives nothing.
        if (!quiet) {
            CurLogPrintf(LOG_ERROR, GetStr1(kTxtNoReadingPeriod), Describe(c).c_str());
            CountError();
        }
        v.Base = v.Override = v.Second = 0;
        return 0;
    }
    if (v.Override != 0 || v.Second != 0) {
        v.Override /= days * 24;
        v.Second /= days * 24;
        WriteDblCol(c.DB(), c.mPLoadCol, v.Override);
        WriteDblCol(c.DB(), c.mQLoadCol, v.Second);
    } else {
        v.Base = v.Base / days / 24;
        const char medium = NetMedium();
        const int16_t kwCol = ColNo(c, "ISKW");
        const bool kw = kwCol > 0 && c.DB()->GetBoolFld(kwCol);
        if (gen && gen->USELPERSEC && (IsWaterMedium(medium) || (IsThermalMedium(medium) && !kw)))
            v.Base *= kPerSecond;
        c.SetConsumption(float(v.Base));
        v.Base = -v.Base;
    }
    if (!quiet)
        gAbverStat.AddConsumption(kKindYearly, v);
    return 0;
}

bool IsYearlyLetter(char c)
{
    return c == '\0' || std::strchr("YJyj", c) != nullptr;
}

} // namespace

int ReadConsumptionValue(AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval& Ctx, int Quiet)
{
    Value.Clear();
    const int quiet = Quiet || Cursor.Mngr() == MEASUREPOINTSMNGR;
    Value.Kind = int16_t(Col(Cursor, Cursor.mExpoPCol));
    Value.Flags = int16_t(Col(Cursor, Cursor.mExpoQCol));
    const double baseLoad = Cursor.BaseValue();
    char src[256] = {};
    Cursor.GetDataSrc(src);
    if (src[0] == '(')
        src[0] = '\0';
    const bool unknown = src[0] != '\0' && std::strchr(kDataSrcLetters, src[0]) == nullptr;
    if (unknown && !quiet && !Ctx.mNoAskDataSrc &&
        !AskContinue(&Ctx.mNoAskDataSrc, GetStr1(kTxtAskDataSrc), Describe(Cursor).c_str(), src))
        return kCancelled;
    if (unknown) {
        // A letter that says nothing about the record cannot tell a yearly
        // quantity from an hourly value: the record gives nothing.
        if (!quiet) {
            CurLogPrintf(LOG_ERROR, GetStr1(kTxtUnknownSource), Describe(Cursor).c_str(), src);
            CountError();
        }
        return 0;
    }
    Value.Base = Cursor.YearAmount();
    const double heat = Col(Cursor, Cursor.mJahrWaermCol);
    Value.Override = Col(Cursor, Cursor.mPLoadYearCol);
    Value.Second = Col(Cursor, Cursor.mQLoadYearCol);
    char marker[8] = {};
    if (IsYearlyLetter(src[0]) && baseLoad == 0 &&
        (Value.Base != 0 || heat != 0 || Value.Override != 0 || Value.Second != 0)) {
        if (ReadYearly(Value, heat, Cursor, Ctx, quiet) != 0)
            return -1;
        if (src[0] == '\0')
            std::strcpy(marker, "(Y)");
    } else if (src[0] == '\0' || src[0] == 'N' || src[0] == 'n') {
        Value.Base = -double(Cursor.Consumption());
        Value.Override = Col(Cursor, Cursor.mPLoadCol);
        Value.Second = Col(Cursor, Cursor.mQLoadCol);
        if (Cursor.mPLoadCol > 0 || Cursor.mQLoadCol > 0)
            AbverLogLine(1, GetStr1(kTxtHourlyValue), Value.Base);
        if (src[0] == '\0')
            std::strcpy(marker, "(N)");
        if (!quiet)
            gAbverStat.AddConsumption(kKindHourly, Value);
    }
    if (marker[0] && !quiet)
        Cursor.SetDataSrc(marker);
    return 0;
}

int GetConsumptionValue(CAbPtr& Cursor, double& Out, CLoadProfileEval& Ctx, int Quiet)
{
    AbConsValue v;
    const int r = ReadConsumptionValue(v, Cursor, Ctx, Quiet);
    Out = v.Effective();
    return r;
}

namespace {

CGraficObjwDB* ObjOf(CAbPtr& c)
{
    return c.InMem() ? c.Obj() : nullptr;
}

uint32_t StateOf(CAbPtr& c)
{
    CGraficObjwDB* obj = ObjOf(c);
    return obj ? AbverObjFlags(obj) : 0u;
}

// The value of a measured consumer or meter; kind 4.
void ReadMeasured(AbConsValue& v, CAbPtr& c)
{
    v.Base = Col(c, ColNo(c, c.Mngr() == ABNMNGR ? "ABFLUSS" : "ZUFLUSS"));
    gAbverStat.AddConsumption(kKindMeasured, v);
}

// P into RESULTP (Q into RESULTQ), or read back from it when measured.
void ElectricResult(double& value, CAbPtr& c, const char* column, bool measured)
{
    const int16_t no = ColNo(c, column);
    if (measured)
        value = Col(c, no);
    else
        WriteDblCol(c.DB(), no, value);
}

} // namespace

int EvaluateConsumption(AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval& Ctx, int AddToArea)
{
    Value.Clear();
    const GenFileParams* gen = NetGenData();
    const bool electric = Ctx.IsElectrical();
    const uint32_t state = StateOf(Cursor);
    if (gen && gen->USEMESSDAT && !electric && ObjOf(Cursor) && (state & ABFLAG_MEASURED)) {
        ReadMeasured(Value, Cursor);
    } else {
        if (const int r = ReadConsumptionValue(Value, Cursor, Ctx, 0); r != 0)
            return r;
        if (electric) {
            if (const int r = Ctx.ApplyProfileToConsumer(Cursor, Value.Override, 1); r != 0)
                return r;
            if (const int r = Ctx.ApplyProfileToConsumer(Cursor, Value.Second, 1); r != 0)
                return r;
        } else if (const int r = Ctx.ApplyProfileToConsumer(Cursor, Value.Base, 1); r != 0) {
            return r;
        }
    }
    if (electric) {
        const bool measured = gen && gen->USEMESSDAT;
        ElectricResult(Value.Override, Cursor, "RESULTP", measured && (state & ABFLAG_MEASURED));
        ElectricResult(Value.Second, Cursor, "RESULTQ", measured && (state & ABFLAG_REACTIVE));
        return 0;
    }
    CGraficObjwDB* obj = ObjOf(Cursor);
    const int r = AddToArea == 0 ? ScaleByAreaFactor(obj, Ctx.mAreas, &Value.Base, &Ctx.mNoAskArea)
                                 : AddToAreaSum(obj, Ctx.mAreas, -Value.Base, &Ctx.mNoAskArea);
    if (r != 0)
        return -1;
    const int16_t flowCol = Cursor.FldMap() ? (*Cursor.FldMap())[CFldMap::kFlow].GetFldNoInDB(Cursor.DB()) : 0;
    WriteDblCol(Cursor.DB(), flowCol, Value.Base);
    return 0;
}

int GetEvaluatedConsumption(CAbPtr& Cursor, double& Out, CLoadProfileEval& Ctx, int AddToArea)
{
    AbConsValue v;
    const int r = EvaluateConsumption(v, Cursor, Ctx, AddToArea);
    Out = v.Effective();
    return r;
}

int CalcConsumption(AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval& Ctx, int Preflight)
{
    return EvaluateConsumption(Value, Cursor, Ctx, Preflight);
}

int CalcMessPointConsumption(CAbPtr& Cursor, AbConsValue& Value, CLoadProfileEval& Ctx, int)
{
    if (const int r = ReadConsumptionValue(Value, Cursor, Ctx, 1); r != 0)
        return r;
    return Ctx.ApplyProfileToConsumer(Cursor, Value.Base, 1);
}

void AddPQ(const AbConsValue& Value, const PQSums& Sums, int32_t I)
{
    if (Sums.P)
        Sums.P[I] += float(Value.Override);
    if (Sums.Q)
        Sums.Q[I] += float(Value.Second);
    const bool hasLoads = Sums.Loads && Sums.Loads[I] > 0;
    auto expo = [&](int16_t* entry, int16_t load) {
        if (entry)
            entry[I] = hasLoads && entry[I] != load ? int16_t(1) : hasLoads ? entry[I] : load;
    };
    expo(Sums.ExpoP, Value.Kind);
    expo(Sums.ExpoQ, Value.Flags);
    if (Sums.Loads)
        Sums.Loads[I] += 1;
}

void AddPQToNode(const AbConsValue& Value, CLoadProfileEval& Ctx, int32_t Node)
{
    AddPQ(Value, PQSums{Ctx.mPnLast, Ctx.mQnLast, Ctx.mExpoP, Ctx.mExpoQ, Ctx.mElecArr.As<int16_t>()}, Node);
}

namespace {

// a after b. Two times without date (one of them moved by a day) compare
// by their minutes; a time without date against a dated one by the clock.
bool Later(const CTTime& a, const CTTime& b)
{
    if (a.IsAbsolute() == b.IsAbsolute())
        return a.Seconds(0) > b.Seconds(0);
    return CTTimeGreater(a, b) != 0;
}

void Take(CMeasureEntry& e, const CTTime& t, int32_t valueNo, const CTTime& r)
{
    e.Time = t;
    e.ValueNo = valueNo;
    e.AtReference = CTTimeEqual(t, r);
}

} // namespace

void CMeasureTimes::Consider(int32_t Key, int32_t ValueNo, const CTTime& T, const CTTime& Reference)
{
    if (Key != mKey)
        return;
    CTTime t = T;
    auto offerAfter = [&](const CTTime& at) {
        if (!mFirstAfter.Set() || Later(mFirstAfter.Time, at))
            Take(mFirstAfter, at, ValueNo, Reference);
    };
    if (Later(t, Reference)) {
        offerAfter(t);
        if (t.HasDay())
            return;
        t.Add(-1, 0, 0, 0);
    } else if (!t.HasDay()) {
        CTTime next = t;
        next.Add(1, 0, 0, 0);
        offerAfter(next);
    }
    if (!mLatest.Set() || Later(t, mLatest.Time)) {
        if (mLatest.Set() && (!mBefore.Set() || Later(mLatest.Time, mBefore.Time)))
            mBefore = mLatest;
        Take(mLatest, t, ValueNo, Reference);
    } else if (!mBefore.Set() || Later(t, mBefore.Time)) {
        Take(mBefore, t, ValueNo, Reference);
    }
}

bool MeasureTimesByKeyThenTime(const CMeasureTimes& A, const CMeasureTimes& B)
{
    if (A.mKey != B.mKey)
        return A.mKey < B.mKey;
    return CTTimeLess(A.mLatest.Time, B.mLatest.Time) != 0;
}

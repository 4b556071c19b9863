// The consumption of one consumer record (consumer, meter or measuring
// point) at the evaluation time: read by the record's data-source letter
// as a yearly quantity (turned into the hourly mean of the meter reading
// period) or as the hourly value, with the profile applied, the area
// handled and the derived values written back; the P and Q sums of an
// electric node. Also the measurement times of one measuring point around
// a reference time.
//
// The value is the balancing's AbConsValue: Base is the value (negative
// for a withdrawal), Override the active power P (which the value in
// force is when it is not 0), Second the reactive power Q, Kind and Flags
// the P and Q exponents (EXPOP, EXPOQ).
#pragma once

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/calcctl/AbPtr.h"

#include <cstdint>

class CLoadProfileEval;

// The data-source letters that say how a record gives its consumption.
inline constexpr const char* kDataSrcLetters = "HYJNhyjn";

// Reads value, P, Q and the exponents of the cursor's record: 0, 34 when
// the user cancels at an unknown data-source letter, -1 when the user
// cancels at a missing calorific value. Quiet (and every measuring point)
// asks nothing, counts nothing and writes no data-source marker. A record
// whose consumption cannot be had (no meter reading period, an unknown
// letter) gives 0, reported and counted unless quiet.
int ReadConsumptionValue(AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval& Ctx, int Quiet);
// ReadConsumptionValue, then Out := P when it is not 0, else the value.
int GetConsumptionValue(CAbPtr& Cursor, double& Out, CLoadProfileEval& Ctx, int Quiet);

// The value in force at the evaluation time, with the profile applied and
// written back; AddToArea 0 scales it by its area's factor, else adds it
// to its area's sum. 0, a negative code or the code of the reading.
int EvaluateConsumption(AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval& Ctx, int AddToArea);
int GetEvaluatedConsumption(CAbPtr& Cursor, double& Out, CLoadProfileEval& Ctx, int AddToArea);

// The balancing's steps: the consumption of the cursor's consumer or meter
// (the preflight adds it to its area's sum, the second pass scales it),
// and of a measuring point (its FIXVALNORM with its profile).
int CalcConsumption(AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval& Ctx, int Preflight);
int CalcMessPointConsumption(CAbPtr& Cursor, AbConsValue& Value, CLoadProfileEval& Ctx, int Flag);

// The electric sums of nodes or houses, one entry per object: P, Q, the
// common P and Q exponents and the number of loads (each may be null).
struct PQSums {
    float* P = nullptr;
    float* Q = nullptr;
    int16_t* ExpoP = nullptr;
    int16_t* ExpoQ = nullptr;
    int16_t* Loads = nullptr;
};
// Adds P and Q of an electric load to entry I of the sums; an exponent
// that differs from the entry's loads so far makes the entry's 1.
void AddPQ(const AbConsValue& Value, const PQSums& Sums, int32_t I);
// AddPQ on the context's node sums at node index Node.
void AddPQToNode(const AbConsValue& Value, CLoadProfileEval& Ctx, int32_t Node);

// The measurements of one measuring point around a reference time: the
// latest not after it, the one before that, and the first after it.
struct CMeasureEntry {
    CTTime Time;
    int32_t ValueNo = -1; // -1: no entry
    int AtReference = 0;
    bool Set() const { return ValueNo != -1; }
};

struct CMeasureTimes {
    int32_t mKey = 0;
    CMeasureEntry mLatest;
    CMeasureEntry mBefore;
    CMeasureEntry mFirstAfter;

    // Takes measurement ValueNo of point Key at time T into account (a time
    // without date counts on the reference's day or the day before).
    void Consider(int32_t Key, int32_t ValueNo, const CTTime& T, const CTTime& Reference);
    bool operator<(const CMeasureTimes& Other) const { return mKey < Other.mKey; }
};

// The order of trackers by key, then by the time of their latest entry.
bool MeasureTimesByKeyThenTime(const CMeasureTimes& A, const CMeasureTimes& B);

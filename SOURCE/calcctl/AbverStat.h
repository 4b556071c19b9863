// The balancing statistics: every consumption that the distribution turns
// into a node inflow is counted and summed per kind (1 to 4) in the one
// global record gAbverStat; at the end of a balancing run the record is
// written as a report and its warning counters go to the status log. Also
// the small output helpers of the balancing.
#pragma once

#include "SOURCE/calcctl/AbPtr.h"
#include "SOURCE/loadprof/LoadProfileEval.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

// A warning counter with the amount it counted.
struct AbverWarn {
    int32_t Count = 0;
    double Amount = 0;
};

class CAbverStat {
public:
    static constexpr int kKinds = 5; // kinds 1 .. 4; index 0 unused

    // Zeroes everything but the do-not-ask-again flag; empties the lists.
    void Clear();
    // After the preflight: zeroes the per-kind arrays, counters, totals and
    // warnings and empties the lists; keeps the hour, the current
    // consumption and the message line.
    void ResetAfterPreflight();

    void AddConsumption(int Kind, const AbConsValue& Value);
    void AddProfiled(const AbConsValue& Value, int ToKwGroup);
    void UndoLast();

    // "%10.3lf %-3s" with A and Unit; electrical media "%10.3lf %-3s,
    // %10.3lf %-3s" with -A, Unit, -B, Unit2. Buffer holds Size bytes.
    char* FormatAmount(char* Buffer, size_t Size, double A, double B, const char* Unit, const char* Unit2) const;
    char* FormatKindAmount(char* Buffer, size_t Size, int K, const double* Values, const double* Values2,
                           const char* Unit, const char* Unit2) const;
    // Kinds 3, 2, 1, 4 with texts 3153, 3154, 3155, 3158 where counted.
    void WriteKindLines(std::FILE* File, const double* Values, const double* Values2, const char* Unit,
                        const char* Unit2, const int32_t* Counts) const;
    void TakeProfiles(const CLoadProfileEval& Ctx);
    // The report into File; 0, or -1 when writing failed.
    int WriteReport(std::FILE* File);
    void ReportWarnings() const;

    // The medium the report is written for (the open network's when 0).
    char mMedium = 0;

    int mDontAsk = 0;
    int mHour = 0;
    int32_t mCountA = 0; // meter and house consumptions
    int32_t mCountB = 0; // consumer consumptions
    int32_t mCountC = 0; // pipes with line loads
    int32_t mTankCount = 0;
    double mTankTotal = 0;
    int32_t mMessFlowCount = 0;
    double mMessFlowTotal = 0;
    double mLineLoadTotal = 0;
    double mBalanceTotal = 0;
    int32_t mCount[kKinds] = {};
    double mBase[kKinds] = {};
    double mBase2[kKinds] = {};
    double mEval[kKinds] = {};
    double mEval2[kKinds] = {};
    int32_t mKwCount[kKinds] = {};
    double mKwBase[kKinds] = {};
    double mKwEval[kKinds] = {};
    AbverWarn mWarn3160, mWarn3372, mWarn3162, mWarn3161;
    int32_t mWarn3687 = 0, mWarn1878 = 0, mWarn1880 = 0, mWarn1895 = 0, mWarn3218 = 0;
    int mCurKind = 0;
    double mCurAmount = 0;
    double mCurAmount2 = 0;
    char mMsgLine[256] = {};
    int16_t mMsgMngr = 0;
    // The report lines of the profiles applied in the run.
    CLoadProfileList mProfiles;
    CConsumptionAreaMap mAreas;

private:
    void ZeroSums();
    char Medium() const;
};

extern CAbverStat gAbverStat;

class CLogFile;
// The main log of the running balancing; null outside a run.
extern CLogFile* gAbverLog;

// The formatted text (at most 260 characters) as the status progress text.
void AbverStatusText(const char* Format, ...) __attribute__((format(printf, 1, 2)));
// The formatted text in the message dialog; the Ret form gives Value.
void AbverMessage(const char* Format, ...) __attribute__((format(printf, 1, 2)));
int AbverMessageRet(int Value, const char* Format, ...) __attribute__((format(printf, 2, 3)));
// Appends the formatted text to the message line of gAbverStat ("; "
// between parts) and traces it above detail level 1; nothing during a
// time-dependent run below detail level 1, nor when the messages are not
// about consumers and the detail level is 1 or less.
void AbverLogLine(int Level, const char* Format, ...) __attribute__((format(printf, 2, 3)));
// Hands the status dialog one update.
void RefreshStatusDialog();

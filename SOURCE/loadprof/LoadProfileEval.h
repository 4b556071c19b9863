// The load-profile evaluation context of one balancing run (or of one use
// of the load profiles by the tabular editor, the catalogue tables and the
// pipe-load distribution): medium, evaluation time, load case, the node
// arrays of the run and the profile lists. It is a value type: the
// time-dependent run keeps a copy between its steps.
//
// The area map holds the consumption areas of the load case
// (ConsumptionAreaRun.h). The profile collections hold the records of the
// profile catalogue (ConsumptionProfiles.h): mProfiles by designation,
// mProfiles2 by designation and by consumption type.
#pragma once

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/catalogs/FlapTypeCatalogue.h"
#include "SOURCE/loadprof/ConsumptionAreaRec.h"
#include "SOURCE/loadprof/ConsumptionProfiles.h"
#include "SOURCE/loadprof/PumpTypeMap.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// An owned, zeroed array of the run, allocated as a guarded block of
// (count + 1) elements. Copies duplicate the block.
class CAbverArr {
public:
    CAbverArr() = default;
    ~CAbverArr();
    CAbverArr(const CAbverArr& Other);
    CAbverArr& operator=(const CAbverArr& Other);

    template <typename T>
    T* As() const
    {
        return static_cast<T*>(mData);
    }
    size_t Bytes() const { return mBytes; }

    void* mData = nullptr;
    size_t mBytes = 0;
};

// Allocates (Count + 1) x Size zeroed bytes into Slot (freeing what it
// held): 0, or -1 after the trace "Abver Alloc Failed!" and message text
// 1218 with the caller's number.
int AbverAlloc(CAbverArr& Slot, long Count, size_t Size, int Caller);
void AbverFree(CAbverArr& Slot);

// One line of the balancing report's profile block: a profile's name, its
// applications and sums, and its temperature setting (TAU) with the mean
// temperature and the threshold it uses.
struct CLoadProfile {
    std::string Name;
    int32_t FlowCount = 0;
    double FlowBase = 0;
    double FlowEval = 0;
    int32_t KwCount = 0;
    double KwBase = 0;
    double KwEval = 0;
    float TempSetting = 0;
    float Temp1 = 0;
    float Temp2 = 0;
};

using CLoadProfileList = std::vector<CLoadProfile>;

class CAbPtr;

class CLoadProfileEval {
public:
    // Medium, evaluation time (null: none) and load case (null: none); then
    // SetTime with the time.
    CLoadProfileEval(char Medium, const CTTime* Time, const char* LoadCase);
    CLoadProfileEval(const CLoadProfileEval&) = default;
    CLoadProfileEval& operator=(const CLoadProfileEval&) = default;
    ~CLoadProfileEval() = default;

    // Stores the time and selects the profiles valid then.
    void SetTime(const CTTime* Time);
    // Loads the consumption areas of load case Name (null: of the current
    // one) into the area map: LoadAreasOfLoadCase, whose result it gives
    // (24 after text 2105 when the area file cannot be opened).
    int SetLoadCase(const char* Name);
    // The first preparation of a balancing (see the balancing run).
    int Prepare(int Keep);

    const char* LoadCase() const { return mLoadCase; }
    char Medium() const { return mMedium; }
    bool IsThermal() const;
    bool IsElectrical() const;

    // Node arrays. Inflows and measured pressures are the node table's
    // cached columns (not owned), except the inflows of thermal media.
    float* mNodeInflows = nullptr;
    float* mNodePMess = nullptr;
    CAbverArr mOwnInflows;
    CAbverArr mHeatValues;  // float per node
    CAbverArr mUnitStates;  // int16 per node: 0 heat in kW, 1 mass flow, 2 none
    CAbverArr mNodeTemps;   // float per node
    CAbverArr mSourceCounts; // int16 per node: pressure sources
    // Electrical media: the cached load columns and an own array.
    float* mPnLast = nullptr;
    float* mQnLast = nullptr;
    int16_t* mExpoP = nullptr;
    int16_t* mExpoQ = nullptr;
    CAbverArr mElecArr;

    // Profiles (ConsumptionProfiles.cpp).
    // Reads the profile catalogue into both collections: 0, or 10 after
    // text 2102 when it cannot be opened.
    int ReadProfiles();
    // Evaluation time, time of day, weekday, standard tables and holidays
    // of the context's time; then every profile is evaluated.
    void SelectProfiles();
    // The profile of Name (ByType: also the profiles of that consumption
    // type) that applies at the context's time, the best of the records of
    // that name; null when none applies. Known (may be null) tells whether
    // the name has records at all.
    CConsumptionProfile* ChooseProfile(const char* Name, int Holiday, int ByType, bool* Known = nullptr);
    // What the cursor's consumer says about its profile: 0, or -1 when its
    // consumption area cannot be had.
    int ConsumerData(CAbPtr& Consumer, CConsumerProfileData& Data);
    // Applies the profile of the cursor's consumer to Value: 0, or -1.
    int ApplyProfileToConsumer(CAbPtr& Consumer, double& Value, int ByType);
    // The weather and calendar of the cursor's consumer: 0, or -1.
    int GetConsumerDayContext(CAbPtr& Consumer, CConsumerDay& Day);
    void ResetProfileStats();
    int CheckProfileTypes();
    // The report lines of the applied profiles, one per catalogue record.
    CLoadProfileList ProfileReportList() const;

    CTTime mTime;
    CTTime mTime2; // the evaluation time
    CProfileCollection mProfiles;
    CProfileCollection mProfiles2;
    std::set<std::string> mHolidays;
    float mTimeOfDay = 0; // hh.mm
    int mWeekDay = 0;
    CConsumptionAreaMap mAreas;
    // The run's do-not-ask-again switches of the data-source question, of
    // the missing calorific value and of an unknown consumption area.
    int mNoAskDataSrc = 0;
    int mNoAskHeat = 0;
    int mNoAskArea = 0;
    int mPreflight = 0;
    // The pump types and the flap curves of the catalogues.
    CPumpTypeMap mPumpTypes;
    CFlapTypeMap mFlapTypes;

private:
    friend int LoadAreasOfLoadCase(CLoadProfileEval& Ctx, const char* LoadCase);

    char mMedium = 0;
    char mLoadCase[256] = {};
};

// The consumption areas of a balancing run: the areas of the run's load
// case with their target amounts, the sums of pass 1 per area, the
// factors written back to the table between the passes (WriteAreaFactors,
// LoadProfileServices.h) and the scaling of pass 2; the weather of an
// object's area for the profiles.
//
// The balancing calls LoadAreasOfLoadCase; pass 1 AddToAreaSum for every
// consumption; WriteAreaFactors; pass 2 ScaleByAreaFactor for every value.
// DontAsk is AskContinue's do-not-ask-again switch, shared by one pass.
#pragma once

#include "SOURCE/loadprof/ConsumptionAreaRec.h"

class CCoreGraficObj;
class CLoadProfileEval;

// Takes LoadCase as the context's current load case (null: keeps the
// current one) and reads its areas from the network's consumption-area
// table into the context's area map (emptied when the load case changes;
// the same load case, case ignored, reads nothing). 0, also when the table
// cannot be read or the load case is blank; 24 after text 2105 with the
// path when the table cannot be opened. A context with areas asks for the
// balancing's first pass, which computes their factors.
int LoadAreasOfLoadCase(CLoadProfileEval& Ctx, const char* LoadCase);
// The area's factor: 1 without a target or without scalable consumption,
// else (amount - specialSum) / normalSum (negative below the special sum).
double AreaFactor(const ConsumptionAreaRec& Area);
// The area of Obj (its GEBIET) in Areas: 0 when Areas is empty or the field
// is empty; 1 with *Out set when found; otherwise asks with text 3014
// whether to go on: 0 to skip the object, -1 when the user cancels.
int FindObjectArea(ConsumptionAreaRec** Out, CConsumptionAreaMap& Areas, CCoreGraficObj* Obj, int* DontAsk);
// 1 when Obj is a consumer on a layer of special consumers.
int IsSpecialConsumer(CCoreGraficObj* Obj);
// Multiplies *Value by the factor of Obj's area (logged with text 3700);
// a special consumer's value stays. 0, or FindObjectArea's result when it
// is not 1.
int ScaleByAreaFactor(CCoreGraficObj* Obj, CConsumptionAreaMap& Areas, double* Value, int* DontAsk);
// Zeroes the scalable and the special sum of every area, before the sums
// of a new balancing are taken.
void ResetAreaSums(CConsumptionAreaMap& Areas);
// Adds Value to the special or the scalable sum of Obj's area: 0, or
// FindObjectArea's result when it is not 1.
int AddToAreaSum(CCoreGraficObj* Obj, CConsumptionAreaMap& Areas, double Value, int* DontAsk);
// The weather of Obj's area: from Areas when it holds areas (a result of
// FindObjectArea other than 1 is returned), else from the area index.
// Temperature is replaced unless the area has none, WindClass unless the
// area's is 0, State (32 bytes) unless the area's is blank. 0.
int GetAreaWeather(CConsumptionAreaMap& Areas, CCoreGraficObj* Obj, float* Temperature, int* WindClass, char* State,
                   int* DontAsk);

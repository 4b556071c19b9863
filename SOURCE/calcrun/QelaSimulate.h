// The time-dependent simulation driver's services beside QelaSimulate
// (CalcRun.h): the inputs of a step, the scenes that park intermediate
// states, and the text search the solver uses.
#pragma once

#include "SOURCE/base/KyxTTime.h"

struct GenFileParams;

// 1 while the step being calculated is at the end time and is not the
// first step, else 0.
extern int gQelaLastStep;

// The reserved relative times of the accumulator scene (0 d -99 h +1 min)
// and of the saved-state scene (0 d -99 h +5 min), normalised.
CTTime QelaAccumulatorTime();
CTTime QelaSavedStateTime();

// Copies the current general parameters into saved, writes the event
// log's section header, applies the events due after prev up to t (prev
// null: those at t), re-reads the general parameters and sets QFAK back
// to the snapshot's value.
void ApplyInputsOfTime(const CTTime& t, const CTTime* prev, const GenFileParams& snapshot, GenFileParams& saved);

// Stores the working fields into the scene "** QELA " and the formatted
// scene time (made when missing; factor 0 makes it with the groups 0x24
// and clears it): factor 0 clears, any other adds the working fields
// times the factor. 0, or -1 when a table could not take the values.
int StoreSceneOfTime(const CTTime& sceneTime, double factor);

// The 1-based position of pattern in text, 0 when it does not occur; the
// length of text for an empty or missing pattern.
int StrPos(const char* text, const char* pattern);

// The solver stages' log records: a numbered text of the language bundle
// is the format of a formatted write to the log unit, the text unit or
// both.
#pragma once

#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"

template <class... Args>
void BerLog(int text, const char* items, const Args&... args)
{
    f_wrtseq(gBerCom.nulog, GetStr1(text), items, args...);
}

template <class... Args>
void BerTxt(int text, const char* items, const Args&... args)
{
    f_wrtseq(gBerCom.nutxt, GetStr1(text), items, args...);
}

template <class... Args>
void BerBoth(int text, const char* items, const Args&... args)
{
    BerLog(text, items, args...);
    BerTxt(text, items, args...);
}

// Writing the optimisation's numbered texts to the log unit (BER.LOG), the
// text unit (BER.TXT) and ga.out. ga.out is written only while it is open,
// so that a text after a failed or closed log never creates a stray file.
#pragma once

#include "calc/CCALC/BerGa.h"
#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/F77Units.h"

template <class... Args>
void GaLogGa(int text, const char* items, const Args&... args)
{
    if (f_isopen(kGaUnit))
        f_wrtseq(kGaUnit, GetStr1(text), items, args...);
}

template <class... Args>
void GaLogTxt(int text, const char* items, const Args&... args)
{
    BerTxt(text, items, args...);
}

template <class... Args>
void GaLogTxtGa(int text, const char* items, const Args&... args)
{
    BerTxt(text, items, args...);
    GaLogGa(text, items, args...);
}

template <class... Args>
void GaLogLogGa(int text, const char* items, const Args&... args)
{
    BerLog(text, items, args...);
    GaLogGa(text, items, args...);
}

template <class... Args>
void GaLogAll(int text, const char* items, const Args&... args)
{
    BerTxt(text, items, args...);
    BerLog(text, items, args...);
    GaLogGa(text, items, args...);
}

// Closes ga.out (kept) when it is open.
inline void GaCloseLog()
{
    if (f_isopen(kGaUnit))
        f_close(kGaUnit, "KEEP");
}

// zlxmrx: the transient gas-network simulation. A console program without
// arguments: it reads MEROXA.NET in the directory it is started in, writes
// MEROXA.LOG, MEROXA.PRN and MEROXA.OUT there, and on a failed run the
// empty ../TEMP/CALC.ERR. Exit status 0 on success, 1 on a failed run.
#include "zlxmrx/MrxKernel.h"

#include "calc/CCALC/F77Units.h"

#include <cstdio>

int main()
{
    try {
        return MRXKER71(MrxSystemClock());
    } catch (const FcrtFatalError& e) {
        std::fprintf(stderr, "zlxmrx: %s\n", e.what());
        return 2;
    }
}

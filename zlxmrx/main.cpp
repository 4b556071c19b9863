// zlxmrx: the transient gas-network simulation. A console program without
// arguments: it reads MEROXA.NET in the directory it is started in, writes
// MEROXA.LOG, MEROXA.PRN and MEROXA.OUT there, and on a failed run the
// empty ../TEMP/CALC.ERR. Exit status 0 on success, 1 on a failed run.
#include "zlxmrx/MrxKernel.h"

int main()
{
    return MRXKER71(MrxSystemClock());
}

// The calculation kind chosen in the calculation-parameter dialog.
#include "SOURCE/dialogs/CalcKind.h"

namespace {

int sCalcKind = 0;

} // namespace

void SetCalcKind(int Kind)
{
    sCalcKind = Kind;
}

int GetCalcKind()
{
    return sCalcKind;
}

// The calculation kind and the calculation switches.
#include "SOURCE/dialogs/CalcKind.h"

#include "SOURCE/calcrun/CalcSwitches.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"

namespace {

// The switches of each kind, bit i for CalcSwitch(i + 1).
constexpr unsigned kKindSwitches[CALCKIND_COUNT + 1] = {0, 0, 1, 2, 4, 8, 16, 32, 16, 1 | 16, 1 | 16};

int* const kSwitches[6] = {&CalcSwitch1, &CalcSwitch2, &CalcSwitch3, &CalcSwitch4, &CalcSwitch5, &CalcSwitch6};

bool NetRauBer()
{
    return gNetzMngr && gNetzMngr->GenData() && gNetzMngr->GenData()->RAUBER;
}

} // namespace

void SetCalcKind(CParamHolder* Holder, int Kind)
{
    const unsigned bits = Kind >= 0 && Kind <= CALCKIND_COUNT ? kKindSwitches[Kind] : 0;
    for (int i = 0; i < 6; ++i)
        *kSwitches[i] = (bits >> i) & 1;
    if (!Holder)
        return;
    // RAUBER has no catalogue entry of its own; it is found by name.
    const CFldRef rauber("RAUBER", 233);
    Holder->SetFldBool(rauber, Kind == 8 || Kind == 10);
    Holder->SetFldBool(GENFLDOPTIDIA, Kind == 3);
}

int GetCalcKind()
{
    if (CalcSwitch2)
        return 3;
    if (CalcSwitch1 && CalcSwitch5)
        return NetRauBer() ? 10 : 9;
    if (CalcSwitch1)
        return 2;
    if (CalcSwitch3)
        return 4;
    if (CalcSwitch4)
        return 5;
    if (CalcSwitch5)
        return NetRauBer() ? 8 : 6;
    if (CalcSwitch6)
        return 7;
    return 1;
}

int SetCalcKindParams(int Kind)
{
    CParamHolder holder;
    SetCalcKind(holder.IsOpen() ? &holder : nullptr, Kind);
    if (!holder.IsOpen())
        return -1;
    return holder.Write();
}

int IsDynamicKind(int Kind)
{
    return Kind == 2 || Kind == 4 || Kind == 7 || Kind == 9 || Kind == 10;
}

int IsMeasureKind(int Kind)
{
    return Kind == 6 || Kind == 8 || Kind == 9 || Kind == 10;
}

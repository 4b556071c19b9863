// The calculation kind and the kind flags of the calculation run state.
#include "SOURCE/dialogs/CalcKind.h"

#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"

namespace {

// The flags a kind sets, in this order; bit i of a kind's mask is flag i.
int CCalcRunState::* const kKindFlags[6] = {&CCalcRunState::Qela, &CCalcRunState::Optimise,
                                             &CCalcRunState::TransientGas, &CCalcRunState::Calibrate,
                                             &CCalcRunState::StateEst, &CCalcRunState::WaterQuality};
constexpr unsigned kKindMasks[CALCKIND_COUNT + 1] = {0, 0, 1, 2, 4, 8, 16, 32, 16, 1 | 16, 1 | 16};

bool NetRauBer()
{
    return gNetzMngr && gNetzMngr->GenData() && gNetzMngr->GenData()->RAUBER;
}

} // namespace

void SetCalcKind(CParamHolder* Holder, int Kind)
{
    const unsigned bits = Kind >= 0 && Kind <= CALCKIND_COUNT ? kKindMasks[Kind] : 0;
    for (int i = 0; i < 6; ++i)
        gCalcRunState.*kKindFlags[i] = (bits >> i) & 1;
    if (!Holder)
        return;
    // RAUBER has no catalogue entry of its own; it is found by name.
    const CFldRef rauber("RAUBER", 233);
    Holder->SetFldBool(rauber, Kind == 8 || Kind == 10);
    Holder->SetFldBool(GENFLDOPTIDIA, gCalcRunState.Optimise);
}

int GetCalcKind()
{
    const CCalcRunState& s = gCalcRunState;
    if (s.Optimise)
        return 3;
    if (s.Qela && s.StateEst)
        return NetRauBer() ? 10 : 9;
    if (s.Qela)
        return 2;
    if (s.TransientGas)
        return 4;
    if (s.Calibrate)
        return 5;
    if (s.StateEst)
        return NetRauBer() ? 8 : 6;
    if (s.WaterQuality)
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

// The front end's hooks of the solver pass and the volume balance.
#include "SOURCE/calcrun/CalcHooks.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/ProjectResults.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"

#include <array>

namespace {

std::array<double, kSubNetBalanceMax> sVolume{};
std::array<double, kSubNetBalanceMax> sInflow{};
std::array<double, kSubNetBalanceMax> sOutflow{};
double sInflowIsolated = 0;
double sOutflowIsolated = 0;

// Cubic metres in code page 1252.
constexpr const char* kVolumeUnit = "m\xB3";

// One row of a sub-network's balance: the field, its value as the table
// holds it (single precision) and its unit.
void Row(std::FILE* File, const char* Field, double Value, const char* Unit)
{
    char value[32];
    std::snprintf(value, sizeof value, "%14.2lf", double(float(Value)));
    std::fprintf(File, "    %-20s: %s %s\n", Field, value, Unit);
}

bool InRange(int s)
{
    return s >= 0 && s < kSubNetBalanceMax;
}

} // namespace

void SubNetBalanceReset()
{
    sVolume.fill(0);
    sInflow.fill(0);
    sOutflow.fill(0);
    sInflowIsolated = 0;
    sOutflowIsolated = 0;
    ClearProjectResults();
}

void AddSubNetVolume(double Volume, int16_t SubNet)
{
    if (InRange(SubNet))
        sVolume[size_t(SubNet)] += Volume;
}

void AddSubNetFlow(double Flow, int16_t SubNet, CCoreGraficObj* Obj, int Isolated)
{
    // Nodes are credited to their projects once, after the results came
    // back, by the first link that reaches them.
    if (!gQelaActive && Obj && Obj->Typ() != KNOOBJ)
        AddProjectFlow(Flow, SubNet, Obj, int(Obj->mLayerKey & 0xFFFFu), Isolated);
    if (Isolated) {
        if (Flow < 0)
            sOutflowIsolated -= Flow;
        else
            sInflowIsolated += Flow;
    }
    if (!InRange(SubNet))
        return;
    if (Flow < 0)
        sOutflow[size_t(SubNet)] -= Flow;
    else
        sInflow[size_t(SubNet)] += Flow;
}

double IsolatedWithdrawal()
{
    return sOutflowIsolated;
}

double SubNetVolume(int SubNet)
{
    return InRange(SubNet) ? sVolume[size_t(SubNet)] : 0;
}

double SubNetInflow(int SubNet)
{
    return InRange(SubNet) ? sInflow[size_t(SubNet)] : 0;
}

double SubNetOutflow(int SubNet)
{
    return InRange(SubNet) ? sOutflow[size_t(SubNet)] : 0;
}

void WriteSubNetVolumeBalance(std::FILE* File, int SubNetCount)
{
    if (gTraceLevel < 1 || !File)
        return;
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    const double factor = gen && gen->USELPERSEC ? 3.6 : 1.0;
    const char* flowUnit = UnitPlaceholderText("StrLsm3");
    for (int s = 0; s <= SubNetCount && s < kSubNetBalanceMax; ++s) {
        TraceMsg(1, "\n***Volumenbilanz f\xFCr Teilnetz %ld\n", long(s));
        Row(File, "VOLU", sVolume[size_t(s)], kVolumeUnit);
        Row(File, "SUMZUFLUSS", sInflow[size_t(s)] * factor, flowUnit);
        Row(File, "GESMENGE", sOutflow[size_t(s)] * factor, flowUnit);
    }
    TraceMsg(1, "\n\n");
    if (SubNetCount >= kSubNetBalanceMax)
        TraceMsg(1, "WARNUNG: Zuviele teilnetze f\xFCr Teilnetzvolumenbilanz\n");
    std::fprintf(File, " Zufluss vor Berechnung      : %14.2lf\n", gInflowBefore);
    std::fprintf(File, " Abnahme vor Berechnung      : %14.2lf\n", gWithdrawalBefore);
    std::fprintf(File, " Differenz                   : %14.2lf\n\n", gInflowBefore - gWithdrawalBefore);
    std::fprintf(File, " Zufluss an isolierten Knoten: %14.2lf\n", sInflowIsolated);
    std::fprintf(File, " Abnahme an isolierten Knoten: %14.2lf\n", sOutflowIsolated);
    std::fprintf(File, " Differenz                   : %14.2lf\n\n", sInflowIsolated - sOutflowIsolated);
    std::fflush(File);
}

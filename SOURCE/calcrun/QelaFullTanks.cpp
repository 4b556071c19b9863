// The pipes shut because they would fill a full tank, and their check
// after every calculation of the time-dependent simulation.
#include "SOURCE/calcrun/QelaFullTanks.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/PreCalcCommon.h"
#include "SOURCE/calcrun/ProjectResults.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <set>

namespace {

// A tank counts as full within this distance below its top level.
constexpr double kFullTolerance = 0.0001;
// Flows and head differences below these are no flow at all.
constexpr double kNoFlow = 1e-6;
constexpr double kNoHeadDifference = 1e-6;

std::set<int32_t> sShut;

double Fld(CGraficObjwDB& Obj, const char* Name)
{
    CFldRef ref(Name);
    return Obj.dGetFld(ref);
}

bool IsFull(CKyxDrawObj& Tank)
{
    const double top = Fld(Tank, "HMAX");
    return top > 0 && Fld(Tank, "HIST") >= top - kFullTolerance;
}

CGraficObjwDB* TankNode(CKyxDrawObj& Tank)
{
    auto* dep = dynamic_cast<CKnoDependentObj*>(&Tank);
    return dep && dep->mKnoLink.IsLinked() ? dynamic_cast<CGraficObjwDB*>(dep->mKnoLink.KnoObj()) : nullptr;
}

// Calls Fn(pipe, other end, the pipe's flow towards the node) for every
// pipe at Node.
template <typename Fn> void ForPipesAt(CGraficObjwDB* Node, Fn&& fn)
{
    precalc::ForEachObj(LEIMNGR, [&](CKyxDrawObj& obj) {
        auto* pipe = dynamic_cast<CStrObj*>(&obj);
        if (!pipe)
            return;
        auto* start = dynamic_cast<CGraficObjwDB*>(pipe->StartKno());
        auto* end = dynamic_cast<CGraficObjwDB*>(pipe->EndKno());
        if (!start || !end || start == end || (start != Node && end != Node))
            return;
        const double flow = Fld(*pipe, "FLUSS");
        fn(*pipe, start == Node ? *end : *start, end == Node ? flow : -flow);
    });
}

// The pipes of one full tank: 0, or the number changed.
int UpdateTank(CKyxDrawObj& Tank)
{
    CGraficObjwDB* node = TankNode(Tank);
    // Without the heads of the calculation nothing tells when the tank
    // would give water again: its pipes stay as they are.
    if (!node || !node->DB() || node->DB()->FldNo("HP") <= 0)
        return 0;
    const double head = Fld(*node, "HP");
    int changed = 0;
    ForPipesAt(node, [&](CStrObj& pipe, CGraficObjwDB& other, double towardsTank) {
        const int32_t no = pipe.ArrNo();
        if (!sShut.count(no)) {
            if (towardsTank > kNoFlow) {
                sShut.insert(no);
                ++changed;
                char descr[512] = {};
                TraceMsg(1, "QELA the full tank at %s no longer takes water from pipe %d\n", node->Describe(descr),
                         int(no));
            }
        } else if (Fld(other, "HP") < head - kNoHeadDifference) {
            sShut.erase(no);
            ++changed;
        }
    });
    return changed;
}

template <typename Fn> void ForTanks(Fn&& fn)
{
    precalc::ForEachObj(BEHMNGR, [&](CKyxDrawObj& tank) { fn(tank); });
}

} // namespace

bool PipeShutByFullTank(int32_t PipeNo)
{
    return gQelaActive && sShut.count(PipeNo) > 0;
}

void OpenPipesOfTanksNotFull()
{
    if (sShut.empty())
        return;
    ForTanks([](CKyxDrawObj& tank) {
        if (IsFull(tank))
            return;
        if (CGraficObjwDB* node = TankNode(tank))
            ForPipesAt(node, [](CStrObj& pipe, CGraficObjwDB&, double) { sShut.erase(pipe.ArrNo()); });
    });
}

int UpdateFullTankPipes()
{
    if (!gQelaActive)
        return 0;
    int changed = 0;
    ForTanks([&](CKyxDrawObj& tank) {
        if (IsFull(tank))
            changed += UpdateTank(tank);
    });
    return changed;
}

void ClearFullTankPipes()
{
    sShut.clear();
}

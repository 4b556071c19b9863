// New parallel pipes spread apart with bends, and the flag of bulk reading.
#include "SOURCE/netfiles/PipeMigrate.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cmath>
#include <cstdio>

std::atomic<int> gBulkRead{0};

namespace {

// A fraction of the straight length that parallel number k shifts its
// bends: one sixth per pair of parallels, to the left for odd numbers.
constexpr double kSpreadPerPair = 1.0 / 6.0;

// Takes a bend made here out again: out of the chain, its record marked
// deleted.
void DropBend(CKniObj* bend)
{
    bend->RemoveAndDelete();
    bend->SetDeleted(1);
    if (bend->FlushRec() < 0)
        TraceMsg(1, "Bend %d: its deletion mark was not written\n", int(bend->ArrNo()));
}

// Appends a bend at p as bend no of pipe; null (nothing left behind) when
// its record cannot be made.
CKniObj* NewBend(CKyxObjArr* bends, CStrKniObj* pipe, const CWorldPoint& p, int no)
{
    auto* bend = dynamic_cast<CKniObj*>(bends->AddObjects(1));
    if (!bend)
        return nullptr;
    if (bend->HasDB() && bend->InitNewRec() != 0) {
        bends->RemoveLast();
        return nullptr;
    }
    bend->mPos = p;
    if (bend->SetStr(pipe, no, 0) != 0 || bend->StorePos(1) < 0) {
        DropBend(bend);
        return nullptr;
    }
    return bend;
}

} // namespace

int SpreadParallelPipe(CStrObj* pipe)
{
    auto* kni = dynamic_cast<CStrKniObj*>(pipe);
    if (!kni || pipe->ParallelNo() == 0 || kni->CountKnis() > 0 || pipe->IsHeatExchanging())
        return 0;
    CKyxObjArr* bends = kni->KniMngr();
    const CWorldPoint* a = pipe->StartPos(0);
    const CWorldPoint* b = pipe->EndPos(0);
    if (!bends || !a || !b)
        return -1;
    const double dx = b->x - a->x;
    const double dy = b->y - a->y;
    const double len = std::hypot(dx, dy);
    if (len == 0)
        return 0;
    const int k = pipe->ParallelNo();
    const double shift = double((k + 1) / 2) * kSpreadPerPair * len * (k % 2 ? 1 : -1);
    const double nx = -dy / len * shift;
    const double ny = dx / len * shift;
    CKniObj* first = NewBend(bends, kni, CWorldPoint(a->x + dx / 3 + nx, a->y + dy / 3 + ny), 1);
    CKniObj* second = first ? NewBend(bends, kni, CWorldPoint(a->x + 2 * dx / 3 + nx, a->y + 2 * dy / 3 + ny), 2) : nullptr;
    if (!second) {
        if (first)
            DropBend(first);
        kni->InvalidateKnis();
        return -1;
    }
    return 0;
}

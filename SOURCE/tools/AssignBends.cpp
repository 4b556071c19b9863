// The last step of the assignment to pipes: the bends of every pipe are
// numbered along it, each time the nearest bend not yet numbered from the
// last position, beginning at the pipe's start. Of equally near bends the
// one earlier in the pipe's chain keeps its turn.
#include "SOURCE/tools/AssignRun.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tools/ToolObjs.h"

#include <vector>

namespace {

constexpr int kTxtProgress = 3898;

std::vector<CKniObj*> ChainOf(CStrKniObj* pipe)
{
    std::vector<CKniObj*> bends;
    const int32_t limit = pipe->KniMngr() ? pipe->KniMngr()->Count() : 0;
    for (CKniObj* k = pipe->FirstKni(); k && int32_t(bends.size()) < limit;
         k = dynamic_cast<CKniObj*>(k->Next()))
        bends.push_back(k);
    return bends;
}

// The bends in the order of the walk from the pipe's start.
std::vector<CKniObj*> WalkOrder(CStrKniObj* pipe, std::vector<CKniObj*> left)
{
    std::vector<CKniObj*> order;
    const CWorldPoint* start = pipe->StartPos();
    CWorldPoint pos = start ? *start : CWorldPoint();
    while (!left.empty()) {
        size_t best = 0;
        double bestDist = 1e300;
        for (size_t i = 0; i < left.size(); ++i) {
            const double d = left[i]->Pos()->Dist(pos);
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        order.push_back(left[best]);
        pos = *left[best]->Pos();
        left.erase(left.begin() + std::ptrdiff_t(best));
    }
    return order;
}

// Numbers the bends in walk order; the chain is rebuilt in that order.
// 0, or -1 when a record cannot be written.
int Renumber(CStrKniObj* pipe, const std::vector<CKniObj*>& chain)
{
    const std::vector<CKniObj*> order = WalkOrder(pipe, chain);
    bool numbered = true;
    for (size_t i = 0; i < chain.size(); ++i)
        numbered = numbered && chain[i]->mKniNo == int(i + 1);
    if (order == chain && numbered)
        return 0;
    for (CKniObj* k : chain)
        (void)k->RemoveFromLei(0);
    int k = 1;
    for (CKniObj* bend : order) {
        const bool changed = bend->mKniNo != k;
        if (bend->SetStr(pipe, k++, 0) != 0 || (changed && bend->FlushRec() < 0))
            return -1;
    }
    pipe->InvalidateKnis();
    return 0;
}

} // namespace

int SortBendsAlongPipes(int pipeMngr)
{
    CKyxObjArr* pipes = tools::Arr(pipeMngr);
    if (!pipes)
        return -1;
    const int32_t count = pipes->Count();
    int result = 0;
    for (int32_t n = 1; n <= count; ++n) {
        auto* pipe = dynamic_cast<CStrKniObj*>(pipes->GetObj(n));
        if (StatusProgress(10, 1, n, count, GetStr1(kTxtProgress), pipes->Caption()) != 0) {
            result = -1;
            break;
        }
        if (!pipe || pipe->IsDeleted() || pipe->IsStateHidden())
            continue;
        const std::vector<CKniObj*> chain = ChainOf(pipe);
        if (chain.size() > 1 && Renumber(pipe, chain) != 0) {
            result = -1;
            break;
        }
    }
    StatusAddPos(count);
    return result;
}

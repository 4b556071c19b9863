// The chain orders of pipes and nodes: a placement pass puts every
// element next to a neighbour at the end of an existing chain or starts a
// chain; a merge pass joins chains whose ends meet.
#include "SOURCE/tools/ObjChains.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tools/VecList.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr const char* kVecListSrc = "KyxVcLst";

CKyxObjArr* Mngr(int16_t m)
{
    return gNetzMngr && m >= 1 && m <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(uint16_t(m)) : nullptr;
}

CCoreGraficObj* ObjOf(int16_t m, int32_t no)
{
    CKyxObjArr* arr = Mngr(m);
    return arr && no >= 1 && no <= arr->Count() ? arr->GetObj(no) : nullptr;
}

// A list naming an element twice would put it twice into a chain: the
// repeat is reported as the chain list reports it, then dropped.
void DropRepeats(std::vector<int32_t>& list)
{
    std::set<int32_t> seen;
    std::vector<int32_t> kept;
    kept.reserve(list.size());
    for (int32_t x : list) {
        if (seen.insert(x).second)
            kept.push_back(x);
        else
            AssertFailed("mMap.find(x) == mMap.end()", kVecListSrc, __LINE__);
    }
    list.swap(kept);
}

bool IsSelected(CCoreGraficObj* obj)
{
    auto* drawn = dynamic_cast<CKyxDrawObj*>(obj);
    return drawn && drawn->Selected();
}

// The node number (in manager 1) of the link's other end than node, or 0.
int32_t OtherEnd(CCoreGraficObj* link, int32_t node)
{
    auto* str = dynamic_cast<CStrObj*>(link);
    if (!str)
        return 0;
    const auto noOf = [](CCoreGraficObj* kno) {
        return kno && kno->MngrIndex() == KNOMNGR ? kno->ArrNo() : 0;
    };
    const int32_t start = noOf(str->StartKno());
    return start == node ? noOf(str->EndKno()) : start;
}

void TraceItems(const std::vector<int32_t>& list)
{
    for (int32_t x : list)
        TraceMsg(1, "   %4d\n", int(x));
}

void ClearAuxMarks(int16_t knoMngr)
{
    CKyxObjArr* nodes = Mngr(knoMngr);
    for (int32_t i = 1; nodes && i <= nodes->Count(); ++i)
        if (CCoreGraficObj* node = nodes->GetObj(i))
            node->mState &= ~OBJSTATE_AUXBIT1;
}

// The merge pass: the ends of every chain look for an end of another chain
// through freeNode (the element's node to look at) and neighbours (the
// elements found there); a merge starts the pass again.
template <typename FreeNode, typename Neighbours>
void MergeChains(CVecList& chains, FreeNode freeNode, Neighbours neighbours)
{
    for (size_t c = 0; c < chains.Count(); ++c) {
        bool merged = false;
        for (bool front : {true, false}) {
            const CVecList::Chain& chain = chains.mVec[c];
            if (chain.empty() || merged)
                break;
            const int32_t end = front ? chain.front() : chain.back();
            for (int32_t other : neighbours(end, freeNode(end))) {
                size_t found = 0;
                size_t pos = 0;
                if (!chains.Find(other, found, pos) || found == c)
                    continue;
                merged = chains.Merge(c, front, found, pos) == 0;
                break;
            }
        }
        if (merged)
            c = size_t(-1);
    }
}

// After the placement pass: the chains traced (and the merge announced in
// the status when asked), merged and laid end to end into list. The
// number of pieces.
template <typename FreeNode, typename Neighbours>
int MergeAndFlatten(CVecList& chains, bool announce, FreeNode freeNode, Neighbours neighbours,
                    std::vector<int32_t>& list)
{
    TraceMsg(1, "Lists are now:\n");
    (void)chains.Dump(1);
    if (announce)
        (void)StatusProgress(0, 0, 0, 0, "Merging %d parts", int(chains.Count()));
    MergeChains(chains, freeNode, neighbours);
    TraceMsg(1, "After Merge:\n");
    (void)chains.Dump(1);
    int pieces = 0;
    chains.Flatten(list, &pieces);
    return pieces;
}

// Places pipe a next to a pipe at node; true when placed.
bool PlacePipeAt(CVecList& chains, CKnoStrIter& it, int32_t a, int32_t node, int onlySelected)
{
    TraceMsg(1, "   %4d\n", int(node));
    for (it.Start(node, true); !it.AtEnd(); it.Next()) {
        CCoreGraficObj* pipe = it.Get();
        if (!pipe || pipe->ArrNo() == a || (onlySelected && !IsSelected(pipe)))
            continue;
        size_t chain = 0;
        size_t pos = 0;
        if (!chains.Find(pipe->ArrNo(), chain, pos))
            continue;
        if (chains.AppendAt(a, chain, pos) != 0)
            return false;
        if (CCoreGraficObj* kno = ObjOf(KNOMNGR, node))
            kno->mState |= OBJSTATE_AUXBIT1;
        return true;
    }
    return false;
}

// Places node a next to a linked node at the end of a chain; true when
// placed.
bool PlaceNode(CVecList& chains, CKnoStrIter& it, int32_t a, int onlySelected, const uint16_t* excluded)
{
    for (it.Start(a); !it.AtEnd(); it.Next()) {
        CCoreGraficObj* link = it.Get();
        if (!link || (onlySelected && !IsSelected(link)) || IsInTypeList(excluded, uint16_t(link->MngrIndex())))
            continue;
        size_t chain = 0;
        size_t pos = 0;
        if (!chains.Find(OtherEnd(link, a), chain, pos))
            continue;
        return chains.AppendAt(a, chain, pos) == 0;
    }
    return false;
}

// Reverses a chain of more than two nodes whose first step goes to the
// left, or more down than sideways.
void Orient(std::vector<int32_t>& nodes)
{
    if (nodes.size() <= 2)
        return;
    auto* first = dynamic_cast<CFreeMoveObj*>(ObjOf(KNOMNGR, nodes[0]));
    auto* second = dynamic_cast<CFreeMoveObj*>(ObjOf(KNOMNGR, nodes[1]));
    if (!first || !second || !first->Pos() || !second->Pos())
        return;
    const double dx = second->Pos()->WorldX() - first->Pos()->WorldX();
    const double dy = second->Pos()->WorldY() - first->Pos()->WorldY();
    if (dx < 0 || (dy < 0 && std::fabs(dx) < std::fabs(dy)))
        std::reverse(nodes.begin(), nodes.end());
}

} // namespace

CKnoStrIter::CKnoStrIter(int16_t knoMngr, int16_t strMngr, CKnoConList* conList)
    : mConList(conList), mKnoMngr(knoMngr), mStrMngr(strMngr)
{
    if (!mConList) {
        mOwnList = std::make_unique<CKnoConList>(knoMngr, strMngr);
        (void)mOwnList->BuildConList(knoMngr, strMngr);
        mConList = mOwnList.get();
    }
}

CKnoStrIter::~CKnoStrIter()
{
    if (mOwnList)
        mOwnList->ClearConList();
}

void CKnoStrIter::Start(int32_t node, bool listOnly)
{
    mNode = node;
    mPos = 0;
    mListOnly = listOnly;
    mCount = mConList && mConList->IsBuilt() ? mConList->ConCount(node) : 0;
    CKyxObjArr* nodes = Mngr(mKnoMngr);
    CKyxObjArr* pipes = Mngr(mStrMngr);
    mOther = (pipes ? pipes->Count() : 0) + 1;
    mOtherEnd = listOnly || !nodes ? 0 : gNetzMngr->StrCount(nodes);
    if (mPos >= mCount)
        SkipToOwnLink();
}

int CKnoStrIter::AtEnd() const
{
    return mPos >= mCount && mOther > mOtherEnd ? 1 : 0;
}

void CKnoStrIter::Next()
{
    if (mPos < mCount) {
        if (++mPos < mCount)
            return;
    } else {
        ++mOther;
    }
    SkipToOwnLink();
}

// Among the other link managers' links: on to the next that ends at the
// node.
void CKnoStrIter::SkipToOwnLink()
{
    CKyxObjArr* nodes = Mngr(mKnoMngr);
    CCoreGraficObj* node = ObjOf(mKnoMngr, mNode);
    for (; mOther <= mOtherEnd; ++mOther) {
        auto* link = dynamic_cast<CStrObj*>(gNetzMngr->GetStr(nodes, mOther));
        if (link && !link->IsDeleted() && node && (link->StartKno() == node || link->EndKno() == node))
            return;
    }
}

CCoreGraficObj* CKnoStrIter::Get() const
{
    if (mPos < mCount)
        return mConList->ConListGetObj(mNode, mPos);
    if (mOther <= mOtherEnd)
        return gNetzMngr->GetStr(Mngr(mKnoMngr), mOther);
    return nullptr;
}

int IsInTypeList(const uint16_t* types, uint16_t mngr)
{
    for (; types && *types; ++types)
        if (*types == mngr)
            return 1;
    return 0;
}

int GetPipesAsChain(std::vector<int32_t>& pipes, CKnoConList* conList, int onlySelected)
{
    CKnoStrIter it(KNOMNGR, LEIMNGR, conList);
    CVecList chains;
    ClearAuxMarks(KNOMNGR);
    DropRepeats(pipes);
    TraceMsg(1, "GetPipesAsChain In Pipes:\n");
    for (int32_t a : pipes) {
        TraceMsg(1, "   %4d\n", int(a));
        auto* pipe = dynamic_cast<CStrObj*>(ObjOf(LEIMNGR, a));
        const bool placed = pipe && (PlacePipeAt(chains, it, a, pipe->mStart.mKnoNo, onlySelected) ||
                                     PlacePipeAt(chains, it, a, pipe->mEnd.mKnoNo, onlySelected));
        if (!placed)
            (void)chains.AddSingle(a);
    }
    const auto freeNode = [](int32_t e) {
        auto* pipe = dynamic_cast<CStrObj*>(ObjOf(LEIMNGR, e));
        if (!pipe)
            return int32_t(0);
        CCoreGraficObj* start = ObjOf(KNOMNGR, pipe->mStart.mKnoNo);
        return start && !(start->mState & OBJSTATE_AUXBIT1) ? pipe->mStart.mKnoNo : pipe->mEnd.mKnoNo;
    };
    const auto neighbours = [&it](int32_t e, int32_t node) {
        std::vector<int32_t> found;
        for (it.Start(node, true); !it.AtEnd(); it.Next())
            if (CCoreGraficObj* p = it.Get(); p && p->ArrNo() != e)
                found.push_back(p->ArrNo());
        return found;
    };
    const int pieces = MergeAndFlatten(chains, true, freeNode, neighbours, pipes);
    TraceMsg(1, "GetPipesAsChain OUTPipes (%d pieces):\n", pieces);
    TraceItems(pipes);
    ClearGlobalConList();
    return 0;
}

int GetNodesAsChain(std::vector<int32_t>& nodes, int onlySelected, const uint16_t* excludedTypes)
{
    CKnoStrIter it(KNOMNGR, LEIMNGR);
    CVecList chains;
    DropRepeats(nodes);
    TraceMsg(1, "GetNodesAsChain In Nodes:\n");
    for (int32_t a : nodes) {
        TraceMsg(1, "   %4d\n", int(a));
        if (!PlaceNode(chains, it, a, onlySelected, excludedTypes))
            (void)chains.AddSingle(a);
    }
    const auto self = [](int32_t e) { return e; };
    const auto neighbours = [&it, excludedTypes](int32_t, int32_t node) {
        std::vector<int32_t> found;
        for (it.Start(node); !it.AtEnd(); it.Next()) {
            CCoreGraficObj* link = it.Get();
            if (link && !IsInTypeList(excludedTypes, uint16_t(link->MngrIndex())))
                found.push_back(OtherEnd(link, node));
        }
        return found;
    };
    const int pieces = MergeAndFlatten(chains, false, self, neighbours, nodes);
    Orient(nodes);
    TraceMsg(1, "GetNodesAsChain OUTNodes (%d pieces):\n", pieces);
    TraceItems(nodes);
    ClearGlobalConList();
    return 0;
}

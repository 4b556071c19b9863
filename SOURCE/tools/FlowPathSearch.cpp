// The walk of the flow paths of one tracer quality upstream from a node:
// at every node the links through which the flow enters and that bring
// the traced water are followed, the largest amount first; where there is
// more than one, the flow splits by the amounts and the path name gets a
// letter (odd levels) or a digit (even levels). The walk keeps its own
// stack of work items in the order a recursion would take them, so that
// a path of any length is followed.
#include "SOURCE/tools/FlowPaths.h"
#include "SOURCE/tools/FlowPathsPriv.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "calc/CCALC/CalcData.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kTxtPathLine = 3801;
// Levels below which the status text follows the walk.
constexpr int kStatusLevels = 8;
constexpr int kMaxIndent = 1024;
constexpr double kLeastFlow = 0.00001;
constexpr uint16_t kSkippedMngr = 33;
constexpr int16_t kPipeClass = 1002;

// One link that brings traced water into a node.
struct Entry {
    double contribution = 0; // minus the traced amount
    CStrObj* link = nullptr;
    int32_t upstream = 0;
};

// A node to visit, or an entry of a node to take; for an entry, node,
// flow, share, level and path are those of the node it enters.
struct Item {
    bool isEntry = false;
    int32_t node = 0;
    double flow = 0;
    double share = 0;
    int level = 0;
    int depth = 0;
    std::string path;
    Entry entry;
    int index = 0;
    int count = 0;
    double total = 0;
};

bool EntryOrder(const Entry& a, const Entry& b)
{
    if (a.contribution != b.contribution)
        return a.contribution < b.contribution;
    const int ma = a.link->MngrIndex(), mb = b.link->MngrIndex();
    const int32_t na = a.link->ArrNo(), nb = b.link->ArrNo();
    return std::tie(ma, na) < std::tie(mb, nb);
}

// The links at the node through which traced water enters it.
std::vector<Entry> EnteringLinks(const CRoutPathCtx& ctx, int32_t node, double& total)
{
    std::vector<Entry> entries;
    total = 0;
    CCoreGraficObj* nodeObj = flowpaths::NodeObj(node);
    if (!nodeObj)
        return entries;
    for (CKnoConIter it(nodeObj); it.Str(); it.Next()) {
        auto* link = dynamic_cast<CStrObj*>(it.Str());
        if (!link || link->MngrIndex() == kSkippedMngr)
            continue;
        const double q = flowpaths::LinkFlow(ctx.mCd, link);
        const bool enters = (link->mEnd.mKnoNo == node && q > 0) || (link->mStart.mKnoNo == node && q < 0);
        if (!enters)
            continue;
        const int32_t up = link->mEnd.mKnoNo == node ? link->mStart.mKnoNo : link->mEnd.mKnoNo;
        const double cu = flowpaths::Concentration(ctx.mCd, ctx.mQual, up);
        if (cu == 0)
            continue;
        const double contribution = -std::fabs(cu * q);
        total += contribution;
        entries.push_back({contribution, link, up});
    }
    std::sort(entries.begin(), entries.end(), EntryOrder);
    return entries;
}

void VisitNode(CRoutPathCtx& ctx, Item& item, std::vector<Item>& stack)
{
    if (ctx.mPass == 1) {
        if (item.node >= 0 && size_t(item.node) < ctx.mVisited.size()) {
            if (ctx.mVisited[size_t(item.node)])
                return;
            ctx.mVisited[size_t(item.node)] = 1;
        }
    }
    const double tolq = flowpaths::FlowTolerance();
    if (std::fabs(item.flow) < tolq || std::fabs(item.flow) < kLeastFlow)
        return;
    ++ctx.mSteps;
    ctx.mDeepest = std::max(ctx.mDeepest, item.depth);
    double total = 0;
    const std::vector<Entry> entries = EnteringLinks(ctx, item.node, total);
    // The first entry lies on top, so that it and all it leads to come
    // before the second one.
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        Item e = item;
        e.isEntry = true;
        e.entry = entries[size_t(i)];
        e.index = i;
        e.count = int(entries.size());
        e.total = total;
        stack.push_back(std::move(e));
    }
}

void ShowStatus(const CRoutPathCtx& ctx, const std::string& path)
{
    (void)StatusProgress(0, 0, 0, 0, "Path %s; Pass %d/2;\n%ld steps; max recursion %d; min stackfree %ldkb",
                         path.c_str(), ctx.mPass + 1, ctx.mSteps, ctx.mDeepest, ctx.mStackPeak / 1024);
}

void TakeEntry(CRoutPathCtx& ctx, Item& item, std::vector<Item>& stack)
{
    std::string name = item.path;
    double b = 1;
    double f = item.flow;
    int l = item.count > 1 ? item.level + 1 : item.level;
    CStrObj* link = item.entry.link;
    if (ctx.mPass == 1 && link->Typ() == kPipeClass)
        f = flowpaths::PipeFlowOf(ctx, link);
    l = std::max(l, 1);
    const std::string indent(size_t(std::min(4 * l, kMaxIndent)), ' ');
    if (item.count > 1) {
        b = item.total != 0 ? item.entry.contribution / item.total : 0;
        f = b * item.flow;
        name += char(l % 2 == 1 ? 'A' + item.index : '1' + item.index);
        if (item.level < kStatusLevels)
            ShowStatus(ctx, name);
        if (gOptnTool.RoutShowDetails && ctx.mPass == 1)
            RoutLogPrintf(GetStr1(kTxtPathLine), indent.c_str(), name.c_str(), f, RoutFlowUnit(),
                          b * 100.0 * item.share);
    }
    if (ctx.mPass == 1)
        (void)LogPipeStep(ctx.mStats, ctx.mCd, link, float(f), indent.c_str(), gOptnTool.RoutShowDetails);
    else if (link->Typ() == kPipeClass)
        flowpaths::AddPipeFlow(ctx, link, f);
    Item next;
    next.node = item.entry.upstream;
    next.flow = f;
    next.share = item.share * b;
    next.level = l;
    next.depth = item.depth + 1;
    next.path = std::move(name);
    stack.push_back(std::move(next));
}

} // namespace

int CRoutPathCtx::Search(int32_t node, double flow, double share, int level, const char* path, int depth)
{
    if (mPass == 1 && mVisited.empty())
        mVisited.assign(size_t(flowpaths::NodeCount()) + 1, 0);
    std::vector<Item> stack;
    Item first;
    first.node = node;
    first.flow = flow;
    first.share = share;
    first.level = level;
    first.depth = depth;
    first.path = path ? path : "";
    stack.push_back(std::move(first));
    while (!stack.empty()) {
        mStackPeak = std::max(mStackPeak, long(stack.size() * sizeof(Item)));
        Item item = std::move(stack.back());
        stack.pop_back();
        try {
            if (item.isEntry)
                TakeEntry(*this, item, stack);
            else
                VisitNode(*this, item, stack);
        } catch (const std::exception&) {
            // A failure ends only the branch of this item; the walk goes
            // on with the next entry.
        }
    }
    return 0;
}

// Shortest paths along the links: which links enter the graph and with
// which length, the path between two nodes with its protocol, selection
// and pipe classes.
#include "SOURCE/tools/Fweg.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/ShortestPathGraph.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/FwegPriv.h"
#include "SOURCE/tools/RoutClassStats.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int kTxtLoading = 3074;
constexpr int kTxtNoPath = 3075;
constexpr int kTxtPathHeader = 3071;
constexpr int kTxtFrom = 3077;
constexpr int kTxtTo = 3078;
// Links between two progress steps of the loading.
constexpr long kLoadProgressEvery = 10000;
constexpr double kShortestLength = 0.01;

// The class codes of the links that enter the graph.
bool IsPathLinkClass(int16_t code)
{
    switch (code) {
    case 1002: // pipe
    case 1003: // pump
    case 1007: // regulator
    case 1034: // check valve
    case 1031: // heat exchanger
    case 1004: // valve
    case 1042: // transformer
    case 1057: // inductor
        return true;
    default:
        return false;
    }
}

bool IsLinkShutOff(CStrObj* link)
{
    if (auto* pipe = dynamic_cast<CLeiObj*>(link))
        return pipe->IsClosed() != 0;
    return link->IsShutOff() != 0;
}

// The RORL cache of one link manager, looked up once per manager met.
struct LengthSource {
    CKyxObjArr* mngr = nullptr;
    const float* cached = nullptr;
    const double* cachedWide = nullptr;
    int16_t fldNo = 0;
};

void LookUp(LengthSource& src, CKyxObjArr* mngr)
{
    src = LengthSource{};
    src.mngr = mngr;
    CKyxDbObj* db = mngr ? mngr->DB() : nullptr;
    CFldMap* map = mngr ? mngr->FldMap() : nullptr;
    if (!db || !map)
        return;
    src.fldNo = (*map)[CFldMap::kRorl].GetFldNoInDB(db);
    if (src.fldNo <= 0)
        return;
    if (db->SizeTyp(src.fldNo) == TYPFLOAT)
        src.cached = static_cast<const float*>(db->Arr(src.fldNo));
    else if (db->SizeTyp(src.fldNo) == TYPDOUBLE)
        src.cachedWide = static_cast<const double*>(db->Arr(src.fldNo));
}

double LengthOf(const LengthSource& src, CCoreGraficObj* link)
{
    double len = 0;
    const int32_t rec = link->ArrNo() - 1;
    CKyxDbObj* db = src.mngr ? src.mngr->DB() : nullptr;
    const bool inCache = db && rec >= 0 && rec < db->ArrRecCount();
    if (inCache && src.cached) {
        len = src.cached[rec];
    } else if (inCache && src.cachedWide) {
        len = float(src.cachedWide[rec]);
    } else if (src.fldNo > 0) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(link);
        len = obj ? obj->dGetFld(src.fldNo) : 0;
        if (len == 0 && gNetzMngr && gNetzMngr->GenData())
            len = std::atof(gNetzMngr->GenData()->RORLText);
    }
    return len < kShortestLength ? kShortestLength : len;
}

} // namespace

int IsPathLink(CCoreGraficObj* link)
{
    auto* str = dynamic_cast<CStrObj*>(link);
    if (!str || !IsPathLinkClass(str->Typ()))
        return 0;
    if (str->IsDeleted() || str->IsInactive() || str->IsStateHidden() || IsLinkShutOff(str))
        return 0;
    return str->mStart.mKnoNo > 0 && str->mEnd.mKnoNo > 0 ? 1 : 0;
}

double PathLinkLength(CCoreGraficObj* link)
{
    LengthSource src;
    LookUp(src, link ? link->Manager() : nullptr);
    return link ? LengthOf(src, link) : kShortestLength;
}

int LoadPathGraph(ShortestPathGraph& graph)
{
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    if (!nodes)
        return 0;
    (void)StatusWinText(0, nodes->Count() + 1, "%s", GetStr1(kTxtLoading));
    const int32_t total = gNetzMngr->StrCount(nodes);
    LengthSource src;
    for (int32_t i = 1; i <= total; ++i) {
        // The loading cannot be cancelled: the answer is not used.
        (void)StatusProgress(kLoadProgressEvery, 1, i, total, "loading");
        CCoreGraficObj* link = gNetzMngr->GetStr(nodes, i);
        if (!IsPathLink(link))
            continue;
        if (link->Manager() != src.mngr)
            LookUp(src, link->Manager());
        auto* str = static_cast<CStrObj*>(link);
        graph.AddEdge(str->mStart.mKnoNo, str->mEnd.mKnoNo, LengthOf(src, link), str);
    }
    return 0;
}

namespace fweg {

CGraficObjwDB* NodeObj(int32_t no)
{
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    return nodes && no >= 1 && no <= nodes->Count() ? dynamic_cast<CGraficObjwDB*>(nodes->GetObj(no)) : nullptr;
}

std::string Describe(CCoreGraficObj* obj)
{
    char buf[512] = {};
    return obj ? obj->Describe(buf) : "";
}

std::string FieldText(CGraficObjwDB* obj, const char* field)
{
    char buf[512] = {};
    CFldRef ref(field, 0);
    std::string t = obj ? obj->GetStr(ref, buf) : "";
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    while (!t.empty() && t.front() == ' ')
        t.erase(t.begin());
    return t;
}

} // namespace fweg

namespace {

using fweg::Describe;
using fweg::NodeObj;

void LogPathHeader(int fromNode, int toNode, int pairIndex)
{
    CGraficObjwDB* a = NodeObj(fromNode);
    CGraficObjwDB* b = NodeObj(toNode);
    if (pairIndex <= 1)
        RoutLogPrintf("%s\n", GetStr1(kTxtPathHeader));
    RoutLogPrintf("%s %s %ld (%s)\n", GetStr1(kTxtFrom), a ? a->TypeName() : "", long(fromNode), Describe(a).c_str());
    RoutLogPrintf("%s %s %ld (%s)\n", GetStr1(kTxtTo), b ? b->TypeName() : "", long(toNode), Describe(b).c_str());
    RoutLogPrintf("================================================\n");
    if (pairIndex <= 1 && gNetzMngr)
        gNetzMngr->SelectAll(0, 0, 1, 0);
}

// The protocol line of one link of the path: a pipe with its length,
// diameter and pipe type.
void LogPathLink(CCoreGraficObj* link)
{
    std::string extra;
    if (link->Typ() == 1002)
        if (auto* pipe = dynamic_cast<CGraficObjwDB*>(link))
            extra = " " + fweg::FieldText(pipe, "RORL") + "m; " + fweg::FieldText(pipe, "DM") + "mm; "
                    + fweg::FieldText(pipe, "ROHRTYP");
    RoutLogPrintf("%-12s %5ld (%s%s)\n", link->TypeName(), long(link->ArrNo()), Describe(link).c_str(), extra.c_str());
}

} // namespace

int FindShortestPath(int fromNode, int toNode, int pairIndex, int& linkCount, float& length, CRoutClassStats* stats)
{
    ShortestPathGraph graph;
    (void)LoadPathGraph(graph);
    if (graph.Search(toNode, fromNode) != 0)
        return -1;
    const ShortestPathNode* a = graph.Find(fromNode);
    const ShortestPathNode* b = graph.Find(toNode);
    const double dist = fromNode == toNode ? 0.0 : (a ? a->Dist : SHORTESTPATH_FAR);
    if (dist >= SHORTESTPATH_FAR || (fromNode != toNode && !b)) {
        MessageDlog(GetStr1(kTxtNoPath), Describe(NodeObj(fromNode)).c_str(), Describe(NodeObj(toNode)).c_str());
        return -1;
    }
    (void)StatusProgress(0, 0, 0, 0, "%s -> %s: %f m", Describe(NodeObj(fromNode)).c_str(),
                         Describe(NodeObj(toNode)).c_str(), dist);
    LogPathHeader(fromNode, toNode, pairIndex);
    int steps = 0;
    for (const ShortestPathNode* v = a; v && v != b && fromNode != toNode; v = v->PrevNode) {
        CStrObj* link = dynamic_cast<CStrObj*>(v->PrevElem);
        if (!link) {
            InternalError("theStr", 0, "Fweg", __LINE__);
            return -1;
        }
        if (!link->Selected())
            link->SetSelected(1);
        LogPathLink(link);
        (void)LogPipeStep(stats, nullptr, link, 0.0f, "", 0);
        ++steps;
    }
    if (gNetzMngr)
        gNetzMngr->UpdateSelection();
    if (pairIndex == 0) {
        RoutLogPrintf("\n================================================================\n");
        LogClassStats(stats, "", 0);
    }
    length = float(dist);
    linkCount = steps;
    return 0;
}

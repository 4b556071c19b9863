// The shortest-path routing report: for every consumer node the length of
// the shortest path from each feed that reaches it, split by pipe-diameter
// classes, one table row per pair, with the delimiter of the options.
#include "SOURCE/tools/Fweg.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/ShortestPathGraph.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/FwegPriv.h"
#include "SOURCE/tools/RoutClassStats.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kTxtReportProgress = 3187;
constexpr int kTxtHeader1 = 3189;
constexpr int kTxtHeader2 = 3190;
constexpr int kTxtHeader3 = 3191;
constexpr int kTxtConsumer = 3192;
constexpr int kTxtRow = 3186;
constexpr int kTxtTotal = 2187;

// Node marks of the report in the nodes' state words.
constexpr uint32_t kMarkConsumer = 0x100;
constexpr uint32_t kMarkRegulatorFeed = 0x200;
constexpr uint32_t kMarkLinkEnd = 0x400;
constexpr uint32_t kMarkRegulatorEnd = 0x800;
constexpr uint32_t kAllMarks = kMarkConsumer | kMarkRegulatorFeed | kMarkLinkEnd | kMarkRegulatorEnd;

using fweg::FieldText;
using fweg::NodeObj;

CKyxObjArr* Mngr(uint16_t m)
{
    return gNetzMngr ? gNetzMngr->Obj(m) : nullptr;
}

void MarkNode(int32_t no, uint32_t mark)
{
    if (CGraficObjwDB* node = NodeObj(no))
        node->mState |= mark;
}

bool HasMark(int32_t no, uint32_t mark)
{
    CGraficObjwDB* node = NodeObj(no);
    return node && (node->mState & mark);
}

template <class Fn>
void ForEachLink(uint16_t m, Fn fn)
{
    CKyxObjArr* arr = Mngr(m);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n)
        if (auto* link = dynamic_cast<CStrObj*>(arr->GetObj(n)))
            fn(*link);
}

// Which nodes are consumers, ends of links and fed through regulators.
void MarkReportNodes()
{
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    for (int32_t n = 1; nodes && n <= nodes->Count(); ++n)
        if (CCoreGraficObj* node = nodes->GetObj(n))
            node->mState &= ~kAllMarks;
    for (uint16_t m : {LEIMNGR, VENMNGR})
        ForEachLink(m, [](CStrObj& l) {
            MarkNode(l.mStart.mKnoNo, kMarkLinkEnd);
            MarkNode(l.mEnd.mKnoNo, kMarkLinkEnd);
        });
    ForEachLink(REGMNGR, [](CStrObj& l) { MarkNode(l.mEnd.mKnoNo, kMarkLinkEnd); });
    const bool useSelection = gOptnTool.UseSelection && Mngr(ABNMNGR) && Mngr(ABNMNGR)->SelectCount() > 0;
    CKyxObjArr* consumers = Mngr(ABNMNGR);
    for (int32_t n = 1; consumers && n <= consumers->Count(); ++n) {
        auto* consumer = dynamic_cast<CKnoDependentObj*>(consumers->GetObj(n));
        if (!consumer || consumer->IsDeleted() || consumer->IsInactive() || (useSelection && !consumer->Selected()))
            continue;
        CCoreGraficObj* node = consumer->mKnoLink.KnoObj();
        if (node && node->ArrNo() >= 1)
            node->mState |= kMarkConsumer;
    }
    ForEachLink(REGMNGR, [](CStrObj& l) {
        if (!HasMark(l.mStart.mKnoNo, kMarkLinkEnd))
            MarkNode(l.mEnd.mKnoNo, kMarkRegulatorFeed);
        MarkNode(l.mEnd.mKnoNo, kMarkRegulatorEnd);
    });
}

bool IsFeed(CGraficObjwDB* node)
{
    if (node->mState & kMarkRegulatorFeed)
        return true;
    auto* kno = dynamic_cast<CKnoObj*>(node);
    CFldRef zufluss("ZUFLUSS", 0);
    const bool fed = (kno && kno->HasState(KNOSTATE_PRESSFIXED)) || node->GetFloat(zufluss) > 0;
    return fed && !(node->mState & kMarkRegulatorEnd);
}

// The extra column of the node table: its cell format and header.
struct ExtraColumn {
    bool present = false;
    int width = 0;
    std::string header;
};

ExtraColumn ResolveExtraColumn()
{
    ExtraColumn col;
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    CKyxDbObj* db = nodes ? nodes->DB() : nullptr;
    const int16_t no = db && gOptnTool.RoutAuxFld1.Name()[0] ? gOptnTool.RoutAuxFld1.GetFldNoInDB(db) : 0;
    if (no <= 0)
        return col;
    const char* name = db->FldName(no);
    col.present = true;
    col.header = name ? name : gOptnTool.RoutAuxFld1.Name();
    col.width = std::max(int(col.header.size()), db->FldLen(no, 1));
    return col;
}

std::string Cell(const ExtraColumn& col, const std::string& text)
{
    if (!col.present)
        return "";
    char buf[512];
    std::snprintf(buf, sizeof buf, "%-*s|", col.width, text.c_str());
    return buf;
}

void WriteHeader(const CRoutClassStats& proto, const ExtraColumn& col)
{
    const std::string head = Cell(col, col.header), empty = Cell(col, "");
    const int n = proto.mClassCount;
    RoutReportPrintf(GetStr1(kTxtHeader1), head.c_str(), head.c_str());
    RoutReportPrintf(" < %4d   |", n > 0 ? CRoutClassStats::Limit(n - 1) : 0);
    for (int i = n - 1; i >= 0; --i)
        RoutReportPrintf(" >= %4d  |", CRoutClassStats::Limit(i));
    RoutReportPrintf("%s", GetStr1(kTxtTotal));
    RoutReportPrintf("\n");
    for (int text : {kTxtHeader2, kTxtHeader3}) {
        RoutReportPrintf(GetStr1(text), empty.c_str(), empty.c_str());
        for (int i = 0; i <= n; ++i)
            RoutReportPrintf("          |");
        RoutReportPrintf("\n");
    }
    RoutReportPrintf("\n");
}

// The row of feed t for consumer s, its path walked back from t: 0, or
// -1 on a step without link.
int WriteRow(const ShortestPathNode& t, const ShortestPathNode* s, const ExtraColumn& col)
{
    CRoutClassStats stats;
    for (const ShortestPathNode* v = &t; v && v != s; v = v->PrevNode) {
        if (!v->PrevElem) {
            InternalError("theStr", 0, "Fweg", __LINE__);
            return -1;
        }
        (void)LogPipeStep(&stats, nullptr, v->PrevElem, 0.0f, "", 0);
    }
    CGraficObjwDB* tn = NodeObj(t.Id);
    CGraficObjwDB* sn = NodeObj(s->Id);
    const std::string tCell = Cell(col, FieldText(tn, gOptnTool.RoutAuxFld1.Name()));
    const std::string sCell = Cell(col, FieldText(sn, gOptnTool.RoutAuxFld1.Name()));
    RoutReportPrintf(GetStr1(kTxtRow), long(t.Id), long(s->Id), FieldText(tn, "KNAM").c_str(),
                     FieldText(sn, "KNAM").c_str(), tCell.c_str(), sCell.c_str());
    for (int i = stats.mClassCount; i >= 0; --i)
        RoutReportPrintf(" %8.1f |", double(stats.ClassLength(i)));
    RoutReportPrintf(" %8.1f ", double(stats.TotalLength()));
    RoutReportPrintf("\n");
    return 0;
}

// The rows of consumer node s: 0 to go on, -1 to end the report.
int ReportConsumer(ShortestPathGraph& graph, int32_t s, const ExtraColumn& col)
{
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    if (StatusProgress(0, 1, s, nodes->Count(), GetStr1(kTxtConsumer), fweg::Describe(NodeObj(s)).c_str()) != 0)
        return -1;
    graph.ResetSearch();
    if (graph.Search(s, -1) != 0)
        return -1;
    const ShortestPathNode* sv = graph.Find(s);
    for (int32_t t = 1; sv && t <= nodes->Count(); ++t) {
        CGraficObjwDB* node = NodeObj(t);
        const ShortestPathNode* tv = graph.Find(t);
        if (t == s || !node || !tv || tv->Dist >= SHORTESTPATH_FAR || !IsFeed(node))
            continue;
        if (WriteRow(*tv, sv, col) != 0)
            return -1;
    }
    RoutReportPrintf("\n");
    return 0;
}

} // namespace

void RoutReportPrintf(const char* format, ...)
{
    char buf[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    std::string delimiter(gOptnTool.RoutDelimiter, strnlen(gOptnTool.RoutDelimiter, sizeof gOptnTool.RoutDelimiter));
    const size_t last = delimiter.find_last_not_of(' ');
    delimiter = last == std::string::npos ? "\t" : delimiter.substr(0, last + 1);
    std::string out;
    for (const char* p = buf; *p; ++p)
        if (*p == '|')
            out += delimiter;
        else
            out += *p;
    RoutLogPrintf("%s", out.c_str());
}

void RoutingDistanceReport()
{
    if (!RequireMngrObjects({ABNMNGR}))
        return;
    ShortestPathGraph graph;
    (void)LoadPathGraph(graph);
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    (void)StatusWinText(1, nodes->Count(), "%s", GetStr1(kTxtReportProgress));
    MarkReportNodes();
    const ExtraColumn col = ResolveExtraColumn();
    WriteHeader(CRoutClassStats(), col);
    CFldRef zufluss("ZUFLUSS", 0);
    for (int32_t s = 1; s <= nodes->Count(); ++s) {
        CGraficObjwDB* node = NodeObj(s);
        if (!node || node->IsDeleted() || node->IsInactive() || !(node->mState & kMarkConsumer))
            continue;
        if (node->GetFloat(zufluss) >= 0)
            continue;
        if (ReportConsumer(graph, s, col) != 0)
            break;
    }
    CloseStatusWin(0);
}

// Condensate traps into their pipes: every trap not yet connected whose
// STRANGNR (and STRANGNO2) names a pipe by its local identifier is placed
// on that pipe; the traps of one pipe go at equal spacing, the first one
// nearest the end; a trap on two pipes may move towards the node already
// made on the other pipe.
#include "SOURCE/tools/TrapInsert.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/LinkInput.h"
#include "SOURCE/edit/NodeInsert.h"
#include "SOURCE/edit/NodeRemove.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tools/ObjOptStatus.h"
#include "SOURCE/tools/ReturnNetParts.h"
#include "SOURCE/tools/ToolObjs.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <strings.h>

using namespace tools;

namespace {

constexpr const char* kSrc = "TrapInsert.cpp";
constexpr int kTxtInsertProgress = 3497;
constexpr int kTxtConnectProgress = 3369;
// Insertion points keep this distance (length units) from a pipe's ends.
constexpr double kEndDistance = 2.0;

// The route of a link in view coordinates: its start, every bend in chain
// order, its end.
struct Route {
    std::vector<CWorldPoint> pts;

    double Length() const
    {
        double len = 0;
        for (size_t i = 1; i < pts.size(); ++i)
            len += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
        return len;
    }
    // The point at percent along the route and its segment.
    TrapPoint At(double percent) const
    {
        double rest = std::clamp(percent, 0.0, 100.0) / 100.0 * Length();
        for (size_t i = 1; i < pts.size(); ++i) {
            const double seg = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
            if (rest <= seg || i + 1 == pts.size()) {
                const double t = seg > 0 ? std::min(rest / seg, 1.0) : 0;
                return {CWorldPoint(pts[i - 1].x + t * (pts[i].x - pts[i - 1].x),
                                    pts[i - 1].y + t * (pts[i].y - pts[i - 1].y)),
                        int(i - 1)};
            }
            rest -= seg;
        }
        return {pts.empty() ? CWorldPoint() : pts.front(), 0};
    }
    // The nearest point to p: point, segment, percent along and distance.
    struct Foot {
        TrapPoint at;
        double percent = 0;
        double dist = 1e300;
    };
    Foot Nearest(const CWorldPoint& p) const
    {
        Foot best;
        double before = 0;
        const double total = Length();
        for (size_t i = 1; i < pts.size(); ++i) {
            const double dx = pts[i].x - pts[i - 1].x;
            const double dy = pts[i].y - pts[i - 1].y;
            const double seg2 = dx * dx + dy * dy;
            const double t = seg2 > 0 ? std::clamp(((p.x - pts[i - 1].x) * dx + (p.y - pts[i - 1].y) * dy) / seg2, 0.0, 1.0) : 0;
            const CWorldPoint f(pts[i - 1].x + t * dx, pts[i - 1].y + t * dy);
            const double d = std::hypot(p.x - f.x, p.y - f.y);
            if (d < best.dist) {
                best.at = {f, int(i - 1)};
                best.dist = d;
                best.percent = total > 0 ? (before + t * std::sqrt(seg2)) / total * 100 : 0;
            }
            before += std::sqrt(seg2);
        }
        return best;
    }
};

Route RouteOf(CStrObj* L)
{
    Route r;
    if (!L || !L->StartPos(0) || !L->EndPos(0))
        return r;
    r.pts.push_back(*L->StartPos(0));
    auto* kni = dynamic_cast<CStrKniObj*>(L);
    for (CKniObj* b = kni ? kni->FirstKni() : nullptr; b; b = dynamic_cast<CKniObj*>(b->Next()))
        r.pts.push_back(b->mPos);
    r.pts.push_back(*L->EndPos(0));
    return r;
}

// The schematic point at percent of the straight line between the
// schematic positions of L's end nodes.
CWorldPoint SchematicAt(CStrObj* L, double percent)
{
    auto* a = dynamic_cast<CGraficObjwDB*>(L->StartKno());
    auto* b = dynamic_cast<CGraficObjwDB*>(L->EndKno());
    if (!a || !b || !HasField(a, "X_SCHEMA"))
        return {};
    CFldRef xs("X_SCHEMA");
    CFldRef ys("Y_SCHEMA");
    const double t = percent / 100.0;
    return CWorldPoint(a->dGetFld(xs) + t * (b->dGetFld(xs) - a->dGetFld(xs)),
                       a->dGetFld(ys) + t * (b->dGetFld(ys) - a->dGetFld(ys)));
}

CStrObj* PipeByID(const std::string& id)
{
    CKyxObjArr* pipes = Arr(LEIMNGR);
    if (!pipes || id.empty())
        return nullptr;
    return dynamic_cast<CStrObj*>(pipes->FindLocalID(id.c_str()));
}

int32_t Nth(const TrapConList& list, int32_t key, size_t n)
{
    auto it = list.find(key);
    return it != list.end() && n < it->second.size() ? it->second[n] : 0;
}

// The name of the node made for trap k on a pipe starting at start.
std::string TrapNodeName(const std::string& start, int k, int width)
{
    std::string name = start + char('a' + k);
    if (width > 0 && int(name.size()) > width)
        name.resize(size_t(width));
    return UniqueNodeName(name, width);
}

struct TrapRun {
    CWorldPoint offset;
    TrapConList traps;
    TrapConList nodes;
    int assigned = 0;
    int inserted = 0;
};

// Step 4 for one pipe: its n nodes and splits; -1 when a node could not
// be named.
int InsertOnPipe(int32_t pipeNo, TrapRun& run)
{
    const Handle l{LEIMNGR, pipeNo};
    auto* L = l.Get<CStrObj>();
    auto* start = L ? dynamic_cast<CKnoObj*>(L->StartKno()) : nullptr;
    if (!L || !start || !L->EndKno())
        return 0;
    const std::string startName = NameOf(start);
    const int n = int(run.traps[pipeNo].size());
    float fSchema = 1.0f;
    float fGeo = 1.0f;
    for (int k = 0; k < n && (L = l.Get<CStrObj>()); ++k) {
        const float p = 100.0f / float(n + 1) * float(n - k);
        const CWorldPoint schema = SchematicAt(L, p / fSchema);
        fSchema = p / 100.0f;
        const TrapPoint geo = KondensInsert(L, n, k, fGeo, run.traps, run.nodes);
        auto* node = dynamic_cast<CKnoObj*>(InsertNodeOnLink(geo.pnt, KNOMNGR, l.Get<CStrObj>()));
        if (!node) {
            TraceMsg(0, "%s: pipe %d: no node could be placed for trap %d\n", kSrc, int(pipeNo), k);
            return -1;
        }
        const Handle kno = Handle::Of(node);
        const std::string name = TrapNodeName(startName, k, FieldWidth(node, "KNAM"));
        if (name.empty()) {
            TraceMsg(0, "%s: pipe %d: no unique name for the node of trap %d\n", kSrc, int(pipeNo), k);
            return -1;
        }
        CFldRef knam("KNAM");
        node->SetStr(knam, name.c_str());
        if (node->FlushRec() != 0)
            return -1;
        run.nodes[pipeNo].push_back(node->ArrNo());
        if (SplitLeiAtKno(l.Get<CStrObj>(), Arr(LEIMNGR), node, geo.segment, 0.0) != 0) {
            TraceMsg(0, "%s: pipe %d could not be split for trap %d\n", kSrc, int(pipeNo), k);
            return -1;
        }
        // The split decides the supply state from the pipe's ends; a node
        // made for a trap is always a supply node.
        node = kno.Get<CKnoObj>();
        CFldRef supply("SUPPLY");
        CFldRef xs("X_SCHEMA");
        CFldRef ys("Y_SCHEMA");
        node->SetLogical(supply, 1);
        if (HasField(node, "X_SCHEMA")) {
            node->SetDouble(xs, schema.x);
            node->SetDouble(ys, schema.y);
        }
        if (node->FlushRec() != 0)
            return -1;
        node->ReadRec();
        if (node->Manager()->Desc() && node->Manager()->Desc()->LocalIDFld())
            node->Manager()->AddObjLocalID(node);
        ++run.inserted;
    }
    return 0;
}

// The return node of a trap on one pipe, at its start node + offset.
CKnoObj* TrapReturnNode(CKnoObj* start, const CWorldPoint& offset)
{
    const Handle s = Handle::Of(start);
    const CWorldPoint* at = NodePos(start);
    if (!at)
        return nullptr;
    CKnoObj* R = CreateFreeNode(CWorldPoint(at->x + offset.x, at->y + offset.y));
    start = s.Get<CKnoObj>();
    if (!R || !start)
        return nullptr;
    CopyObjFields(R, start);
    if (R->StorePos(0) != 0)
        return nullptr;
    const int width = FieldWidth(R, "KNAM");
    std::string name = MakeReturnName(NameOf(start), width);
    if (name.empty() || (name = UniqueNodeName(name, width)).empty())
        return nullptr;
    CFldRef xs("X_SCHEMA");
    CFldRef ys("Y_SCHEMA");
    return SetReturnNodeFields(R, name, start, start->dGetFld(xs), start->dGetFld(ys)) == 0 ? R : nullptr;
}

// Step 6 for one trap; -1 when its return node could not be made.
int ConnectTrap(int32_t trapNo, TrapRun& run)
{
    const Handle t{CONDENSREMOVERMNGR, trapNo};
    auto* trap = t.Get<CStrObj>();
    trap->Draw(1, 0);
    bool startLinked = false;
    int side = 0;
    for (const char* field : {"STRANGNR", "STRANGNO2"}) {
        trap = t.Get<CStrObj>();
        CStrObj* T = PipeByID(Text(trap, field));
        auto entry = T ? run.nodes.find(T->ArrNo()) : run.nodes.end();
        if (entry != run.nodes.end() && !entry->second.empty()) {
            auto* D = Handle{KNOMNGR, entry->second.front()}.Get<CMoveableObj>();
            entry->second.erase(entry->second.begin());
            CKnoLink& link = side == 0 ? trap->mStart : trap->mEnd;
            if (D && link.WriteRec(trap, D, 1, side) == 0 && side == 0)
                startLinked = true;
        } else if (side == 1 && !T && startLinked) {
            CKnoObj* R = TrapReturnNode(dynamic_cast<CKnoObj*>(trap->StartKno()), run.offset);
            trap = t.Get<CStrObj>();
            if (!R)
                return -1;
            if (trap->mEnd.WriteRec(trap, R, 1, 1) != 0)
                TraceMsg(0, "%s: trap %d: its end was not written\n", kSrc, int(trapNo));
        }
        ++side;
    }
    if (trap->FlushRec() != 0)
        TraceMsg(0, "%s: trap %d was not written\n", kSrc, int(trapNo));
    ++run.inserted;
    return 0;
}

bool Unconnected(CStrObj* trap)
{
    return !trap->mStart.IsLinked() || !trap->mEnd.IsLinked();
}

int AssignTraps(TrapRun& run)
{
    CKyxObjArr* traps = Arr(CONDENSREMOVERMNGR);
    for (int32_t n = 1; traps && n <= traps->Count(); ++n) {
        auto* trap = dynamic_cast<CStrObj*>(traps->GetObj(n));
        if (!Live(trap) || !Unconnected(trap))
            continue;
        for (const char* field : {"STRANGNR", "STRANGNO2"})
            if (CStrObj* pipe = PipeByID(Text(trap, field))) {
                run.traps[pipe->ArrNo()].push_back(n);
                ++run.assigned;
            }
    }
    return run.assigned;
}

int RunSteps(TrapRun& run)
{
    if (AssignTraps(run) == 0)
        return 0;
    BaseStatusSetMax(2L * run.assigned);
    std::vector<int32_t> pipes;
    for (const auto& [pipe, list] : run.traps)
        pipes.push_back(pipe);
    for (int32_t pipe : pipes) {
        if (BaseStatusProgress(0, 0, run.inserted, run.assigned, GetStr1(kTxtInsertProgress), run.inserted))
            break;
        if (InsertOnPipe(pipe, run) != 0)
            return -1;
    }
    BaseStatusAddPos(run.assigned);
    run.inserted = 0;
    CKyxObjArr* traps = Arr(CONDENSREMOVERMNGR);
    for (int32_t n = 1; traps && n <= traps->Count(); ++n) {
        auto* trap = dynamic_cast<CStrObj*>(traps->GetObj(n));
        if (!Live(trap) || !Unconnected(trap))
            continue;
        if (BaseStatusProgress(0, 0, run.inserted, run.assigned, GetStr1(kTxtConnectProgress), traps->Name()))
            break;
        if (ConnectTrap(n, run) != 0)
            return -1;
    }
    return 0;
}

} // namespace

TrapPoint KondensInsert(CStrObj* L, int n, int k, float& f, const TrapConList& traps, const TrapConList& nodes)
{
    const Route route = RouteOf(L);
    const float p = 100.0f / float(n + 1) * float(n - k);
    const TrapPoint def = route.At(double(p / f));
    f = p / 100.0f;
    const int32_t trapNo = Nth(traps, L->ArrNo(), size_t(k));
    auto* trap = Handle{CONDENSREMOVERMNGR, trapNo}.Get<CGraficObjwDB>();
    if (!trap) {
        AssertFailed("theConru", kSrc, __LINE__);
        return def;
    }
    std::string other = Text(trap, "STRANGNR");
    if (strcasecmp(other.c_str(), Text(L, "STRANGNR").c_str()) == 0)
        other = Text(trap, "STRANGNO2");
    CKyxObjArr* pipes = Arr(LEIMNGR);
    CGraficObjwDB* found = pipes && !other.empty() ? pipes->FindLocalID(other.c_str()) : nullptr;
    if (!found)
        return def;
    auto* P2 = dynamic_cast<CLeiObj*>(found);
    if (!P2) {
        AssertFailed("theLei = dynamic_cast<CLeiObj*>(pObj)", kSrc, __LINE__);
        return def;
    }
    const Route route2 = RouteOf(P2);
    const Route::Foot c1 = route2.Nearest(def.pnt);
    TraceMsg(1, "KondensInsert: Trap %3d ond Pipe %4d (to %4d) DefPos: %8.2f,%8.2f - ConnectPoint1 = %8.2f,%8.2f\n", k,
             int(L->ArrNo()), int(P2->ArrNo()), def.pnt.WorldX(), def.pnt.WorldY(), c1.at.pnt.WorldX(),
             c1.at.pnt.WorldY());
    auto it = traps.find(P2->ArrNo());
    const int m = it == traps.end() ? 0 : int(it->second.size());
    float g = 1.0f;
    for (int i = 0; i < m; ++i) {
        const float q = 100.0f / float(m + 1) * float(m - i);
        if (it->second[size_t(i)] != trapNo) {
            g = q / 100.0f;
            continue;
        }
        CWorldPoint t = route2.At(double(q / g)).pnt;
        if (P2->ArrNo() < L->ArrNo()) {
            auto* node = Handle{KNOMNGR, Nth(nodes, P2->ArrNo(), size_t(i))}.Get<CMoveableObj>();
            if (!node || !NodePos(node)) {
                AssertFailed("No", kSrc, __LINE__);
                return def;
            }
            t = *NodePos(node);
        }
        Route::Foot c2 = route.Nearest(t);
        const double worldLen = route.Length() / (gWorldView.Scalx != 0 ? gWorldView.Scalx : 1.0);
        const double e = worldLen > 0 ? kEndDistance / worldLen * 100 : 0;
        if (c2.percent < e)
            c2.at = route.At(e);
        else if (c2.percent > 100 - e)
            c2.at = route.At(100 - e);
        if (c2.dist < c1.dist) {
            TraceMsg(1, "Use Better ConnectPoint2: %8.2f,%8.2f\n", c2.at.pnt.WorldX(), c2.at.pnt.WorldY());
            return c2.at;
        }
        break;
    }
    return def;
}

int InsertCondensateTraps(const CWorldPoint& offset)
{
    Scoped<int32_t> geographic(gOptnGraf.Scheme, 0);
    Scoped<int> inserting(gInsertingTraps, 1);
    TrapRun run;
    run.offset = offset;
    return RunSteps(run);
}

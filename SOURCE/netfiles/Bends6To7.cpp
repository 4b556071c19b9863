// Version-6 bend nodes into curve points: the check for work, the question,
// and the merge of every chain of pipes at convertible bend nodes into one
// new pipe whose curve points and pipe valves are made from the records the
// walk along the chain left.
#include "SOURCE/netfiles/Bends6To7.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/StrInputConnect.h"
#include "SOURCE/netfiles/MigrateCommon.h"
#include "SOURCE/netfiles/Valves6To7.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kTxtNoValveTable = 2331;
constexpr int kTxtBendsLeft = 2332;
constexpr int kTxtConverting = 2333;
constexpr int kTxtCurvePoints = 2334;
constexpr int kTxtParallels = 2335;

// 1 when a live node is a bend node (kind 8 or the bend bit).
bool HasBendNode()
{
    CKyxObjArr* knos = MigrMngr(KNOMNGR);
    for (int32_t n = 1; knos && n <= knos->Count(); ++n) {
        auto* kno = dynamic_cast<CKnoObj*>(knos->GetObj(n));
        if (kno && !kno->IsDeleted() && kno->IsSpecial())
            return true;
    }
    return false;
}

// 1 when a live parallel pipe joins two nodes neither drawn as a bar.
bool HasSpreadablePipe()
{
    CKyxObjArr* pipes = MigrMngr(LEIMNGR);
    for (int32_t n = 1; pipes && n <= pipes->Count(); ++n) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(n));
        if (pipe && !pipe->IsDeleted() && pipe->ParallelNo() != 0 && !pipe->mStart.KnoIsBar() &&
            !pipe->mEnd.KnoIsBar())
            return true;
    }
    return false;
}

double RecNumber(CKyxDbObj* db, CFldRef& ref)
{
    char text[256] = {};
    db->ReadWriteStrFld(0, ref, text);
    return std::atof(text);
}

double ObjNumber(CGraficObjwDB* obj, const char* column)
{
    CFldRef ref(column);
    return obj->dGetFld(ref);
}

std::string ObjName(CGraficObjwDB* obj)
{
    char name[256] = {};
    return obj->GetName(name);
}

// What one bend node's two walks left: the new pipe's ends, the records
// added to the curve-point and pipe-valve tables, how many curve points
// lie on the first walk's side, and the length of the pipes taken.
struct Chain {
    CKnoObj* end1 = nullptr;
    CKnoObj* end2 = nullptr;
    CStrObj* firstPipe = nullptr;
    int32_t kniFrom = 0, kniFirstSide = 0, kniTo = 0;
    int32_t hysFrom = 0, hysTo = 0;
    int firstSideCount = 0;
    double length = 0;
};

int32_t Records(uint16_t typ)
{
    CKyxObjArr* mngr = MigrMngr(typ);
    return mngr && mngr->HasOwnTableFile() ? mngr->DB()->RecCount() : 0;
}

// The two walks from node; 0, or -1 when a record could not be appended.
int WalkChain(CKnoObj* node, Chain& c)
{
    c.kniFrom = Records(KNIMNGR);
    c.hysFrom = Records(HYSMNGR);
    int counter = 0;
    if (CollapseBendChain(node, nullptr, &c.end1, &c.firstPipe, &c.length, &counter) != 0)
        return -1;
    c.firstSideCount = counter;
    c.kniFirstSide = Records(KNIMNGR);
    if (CollapseBendChain(node, c.end1, &c.end2, &c.firstPipe, &c.length, &counter) != 0)
        return -1;
    c.kniTo = Records(KNIMNGR);
    c.hysTo = Records(HYSMNGR);
    return 0;
}

// The merged pipe between the chain's ends with the data the chain's pipes
// agreed in and the summed length; null when it could not be made.
CStrObj* MakeMergedPipe(const Chain& c)
{
    CKyxObjArr* pipes = MigrMngr(LEIMNGR);
    if (c.end1 == c.end2 || StrInputConnectKnos(c.end1, c.end2) != 0)
        return nullptr;
    auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(pipes->Count()));
    if (!pipe)
        return nullptr;
    CFldMap* map = pipes->FldMap();
    char text[256];
    for (const int entry : {int(CFldMap::kDm), int(CFldMap::kRau), int(CFldMap::kZeta), int(CFldMap::kMaterial),
                            int(CFldMap::kRohrTyp)}) {
        text[0] = '\0';
        c.firstPipe->GetStr(map->Get(entry), text);
        pipe->SetStr(map->Get(entry), text);
    }
    pipe->SetDouble(map->Get(CFldMap::kRorl), c.length);
    return pipe->FlushRec() < 0 ? nullptr : pipe;
}

// The ends' names, the pipe's parallel number and object number into the
// current record of mngr's table.
void PutPipeRefs(CKyxObjArr* mngr, const Chain& c, CStrObj* pipe)
{
    CKyxDbObj* db = mngr->DB();
    CFldMap* map = mngr->FldMap();
    PutColText(db, map->Get(CFldMap::kKnoName), ObjName(c.end1).c_str());
    PutColText(db, map->Get(CFldMap::kEndName), ObjName(c.end2).c_str());
    PutColText(db, map->Get(CFldMap::kParallel), std::to_string(pipe->ParallelNo()).c_str());
    PutColText(db, map->Get(CFldMap::kSNum), std::to_string(pipe->ArrNo()).c_str());
}

// The curve-point records of the chain bound to the new pipe, numbered
// from end 1 to end 2, and their objects; 0 or -1.
int MakeCurvePoints(const Chain& c, CStrObj* pipe)
{
    CKyxObjArr* knis = MigrMngr(KNIMNGR);
    CKyxDbObj* db = knis->DB();
    const int32_t firstSide = c.kniFirstSide - c.kniFrom;
    CFldRef knickNo("KNICKNO");
    for (int32_t rec = c.kniFrom; rec < c.kniTo; ++rec) {
        const int32_t i = rec - c.kniFrom;
        // The first walk went from the start node towards end 1.
        const int32_t no = i < firstSide ? firstSide - i : i + 1;
        if (db->ReadRec(rec) < 0)
            return -1;
        PutPipeRefs(knis, c, pipe);
        PutColText(db, knickNo, std::to_string(no).c_str());
        if (db->Flush() < 0)
            return -1;
        auto* kni = dynamic_cast<CKniObj*>(NewFromRec(knis, rec));
        if (!kni) {
            TraceMsg(0, "ConvertBendKnos: curve point %ld could not be made\n", long(rec) + 1);
            return -1;
        }
        (void)RegisterNewObjZOLVEXID(kni);
    }
    return 0;
}

// The world end points of the new pipe's parts: end 1, the curve points in
// their order, end 2.
std::vector<std::pair<double, double>> PartPoints(const Chain& c)
{
    CKyxObjArr* knis = MigrMngr(KNIMNGR);
    CKyxDbObj* db = knis->DB();
    const int32_t firstSide = c.kniFirstSide - c.kniFrom;
    std::vector<std::pair<double, double>> points;
    points.emplace_back(ObjNumber(c.end1, "XRECHTS"), ObjNumber(c.end1, "YHOCH"));
    std::vector<int32_t> order;
    for (int32_t i = firstSide - 1; i >= 0; --i)
        order.push_back(c.kniFrom + i);
    for (int32_t rec = c.kniFirstSide; rec < c.kniTo; ++rec)
        order.push_back(rec);
    for (const int32_t rec : order) {
        if (db->ReadRec(rec) != 0) {
            // A point that cannot be read is left out of the route rather
            // than taken from the record read before it.
            TraceMsg(0, "PartPoints: curve point %ld could not be read\n", long(rec) + 1);
            continue;
        }
        points.emplace_back(RecNumber(db, knis->FldMap()->Get(CFldMap::kXPos)),
                            RecNumber(db, knis->FldMap()->Get(CFldMap::kYPos)));
    }
    points.emplace_back(ObjNumber(c.end2, "XRECHTS"), ObjNumber(c.end2, "YHOCH"));
    return points;
}

double PartLength(const std::vector<std::pair<double, double>>& points, int part)
{
    if (part < 0 || part + 1 >= int(points.size()))
        return 0;
    return std::hypot(points[size_t(part) + 1].first - points[size_t(part)].first,
                      points[size_t(part) + 1].second - points[size_t(part)].second);
}

// OFFSET of a pipe valve of the chain on the new pipe: s is its pipe's
// place in the walk (negative when that pipe ended at the next node), f
// its offset on that pipe.
double MergedOffset(const Chain& c, const std::vector<std::pair<double, double>>& points, int s, double f,
                    double total)
{
    if ((s < 0) != (c.firstSideCount < std::abs(s)))
        f = 100 - f;
    s = std::abs(s);
    if (c.firstSideCount >= s)
        s = c.firstSideCount - s + 1;
    double before = 0;
    for (int part = 0; part <= s - 2; ++part)
        before += PartLength(points, part);
    const double part = PartLength(points, s - 1);
    return total > 0 ? before / total * 100 + part / total * f : 0;
}

// The pipe-valve records of the chain placed on the new pipe and their
// objects; 0 or -1.
int MoveValves(const Chain& c, CStrObj* pipe)
{
    if (c.hysTo == c.hysFrom)
        return 0;
    CKyxObjArr* valves = MigrMngr(HYSMNGR);
    CKyxDbObj* db = valves->DB();
    const double total = gNetzMngr->mLengthInMetres ? c.length : c.length / 1000;
    const auto points = PartPoints(c);
    CFldRef offset("OFFSET");
    for (int32_t rec = c.hysFrom; rec < c.hysTo; ++rec) {
        if (db->ReadRec(rec) < 0)
            return -1;
        const int s = int(RecNumber(db, valves->FldMap()->Get(CFldMap::kSNum)));
        const double f = RecNumber(db, offset);
        db->PutDouble(db->CheckFldRef(offset), MergedOffset(c, points, s, f, total));
        PutPipeRefs(valves, c, pipe);
        if (db->Flush() < 0)
            return -1;
        if (!NewFromRec(valves, rec)) {
            TraceMsg(0, "ConvertBendKnos: pipe valve %ld could not be made\n", long(rec) + 1);
            return -1;
        }
    }
    return 0;
}

// The live pipes at node with the nodes at their other ends, at most
// three (more make no chain anyway).
std::vector<std::pair<CStrObj*, int32_t>> PipesAt(CKnoObj* node)
{
    std::vector<std::pair<CStrObj*, int32_t>> pipes;
    int32_t other = 0;
    CCoreGraficObj* link = nullptr;
    for (int32_t pos = 0; pipes.size() < 3 && NextConGlobal(node->ArrNo(), other, link, pos); ++pos)
        if (auto* pipe = dynamic_cast<CStrObj*>(link))
            pipes.emplace_back(pipe, other);
    return pipes;
}

// The node where the chain leaving start over pipe to node no ends: the
// first that is no bend, has no second pipe, or is start again.
int32_t ChainEnd(CKnoObj* start, CStrObj* pipe, int32_t no)
{
    CKyxObjArr* knos = MigrMngr(KNOMNGR);
    for (int32_t steps = 0; no != start->ArrNo() && steps < knos->Count(); ++steps) {
        auto* node = dynamic_cast<CKnoObj*>(knos->GetObj(no));
        if (!node || !node->HasState(KNOSTATE_KNICK))
            break;
        const auto pipes = PipesAt(node);
        const auto next = std::find_if(pipes.begin(), pipes.end(), [pipe](const auto& p) { return p.first != pipe; });
        if (pipes.size() != 2 || next == pipes.end())
            break;
        pipe = next->first;
        no = next->second;
    }
    return no;
}

// Whether the chain through node closes on itself: both its pipes go to
// the same node, or the chain comes back to node. Merging it would need a
// pipe from a node to itself, so its pipes stay.
bool ChainIsRing(CKnoObj* node)
{
    const auto pipes = PipesAt(node);
    if (pipes.size() != 2)
        return false;
    return pipes[0].second == pipes[1].second || ChainEnd(node, pipes[0].first, pipes[0].second) == node->ArrNo();
}

// The conversion of the chain through node; 0 or -1.
int ConvertChainAt(CKnoObj* node)
{
    if (ChainIsRing(node)) {
        MarkKnoNotConvertible(node);
        return 0;
    }
    Chain c;
    if (WalkChain(node, c) != 0)
        return -1;
    if (c.kniTo == c.kniFrom)
        return 0;
    CStrObj* pipe = MakeMergedPipe(c);
    if (!pipe) {
        TraceMsg(0, "ConvertBendKnos: no pipe could join the ends of the chain at bend node %d\n",
                 int(node->ArrNo()));
        return -1;
    }
    if (MakeCurvePoints(c, pipe) != 0 || MoveValves(c, pipe) != 0)
        return -1;
    return 0;
}

int32_t CurvePointCount()
{
    CKyxObjArr* knis = MigrMngr(KNIMNGR);
    return knis ? knis->Count() : 0;
}

int ConvertNodes(CKyxObjArr* knos, int32_t total)
{
    const int32_t count = knos->Count();
    for (int32_t n = 1; n <= count; ++n) {
        if (n % 10 == 0)
            StatusProgress(1, 0, n, total, GetStr1(kTxtCurvePoints), int(CurvePointCount()));
        auto* kno = dynamic_cast<CKnoObj*>(knos->GetObj(n));
        if (!kno || kno->IsDeleted() || !IsConvertibleBendKno(kno))
            continue;
        if (ConvertChainAt(kno) != 0)
            return -1;
    }
    return 0;
}

int SpreadParallels(CKyxObjArr* pipes)
{
    const int32_t count = pipes->Count();
    for (int32_t n = 1; n <= count; ++n) {
        if (n % 500 == 0)
            StatusBarPrintf(GetStr1(kTxtParallels), int(CurvePointCount()));
        auto* pipe = dynamic_cast<CStrKniObj*>(pipes->GetObj(n));
        if (!pipe || pipe->IsDeleted() || pipe->ParallelNo() == 0 || pipe->CountKnis() > 0)
            continue;
        if (AddParallelKnis(pipe) != 0)
            return -1;
    }
    return 0;
}

// Every table the conversion wrote brought up to date; 0, or -1.
int FlushTables()
{
    int result = 0;
    for (const uint16_t typ : {LEIMNGR, KNIMNGR, HYSMNGR, KNOMNGR}) {
        CKyxObjArr* mngr = MigrMngr(typ);
        if (mngr && mngr->HasOwnTableFile() && mngr->DB()->Flush() < 0) {
            TraceMsg(0, "ConvertBendKnos: the table of type %d could not be written\n", int(typ));
            result = -1;
        }
    }
    return result;
}

} // namespace

int ConvertBendKnos()
{
    for (const uint16_t typ : {ABNMNGR, BEHMNGR})
        if (const int prepared = PrepareMngr(typ, 0, 0, 0, nullptr); prepared != 0)
            return prepared;
    CKyxObjArr* knos = MigrMngr(KNOMNGR);
    CKyxObjArr* pipes = MigrMngr(LEIMNGR);
    if (!knos || !pipes)
        return -1;
    const int32_t total = knos->Count() + pipes->Count();
    StatusBarPrintf(GetStr1(kTxtConverting), int(total));
    int result = ConvertNodes(knos, total);
    StatusProgress(1, 0, knos->Count(), total, GetStr1(kTxtCurvePoints), int(CurvePointCount()));
    if (result == 0)
        result = SpreadParallels(pipes);
    // What was converted stays converted, also after a failure.
    if (FlushTables() != 0 && result == 0)
        result = -1;
    return result == 0 ? 1 : result;
}

int Migrate6To7Bends()
{
    CKyxObjArr* knis = MigrMngr(KNIMNGR);
    if (!SixTo7Run() || !knis || (knis->mDB && knis->mDB->HasFile()))
        return 0;
    if (!HasBendNode() && !HasSpreadablePipe())
        return 0;
    if (AskCreateMngrTable(KNIMNGR, nullptr) == 0)
        return 0;
    if (!gNetzMngr->mHysOwnTable) {
        StatusBarTextId(0, kTxtNoValveTable);
        TraceMsg(0, "Migrate6To7Bends: the pipe valves have no table of their own; the bend nodes stay\n");
        return -1;
    }
    gBendMsgFlag = 0;
    // A list built by someone else stays; one built here is freed here.
    const bool own = !IsGlobalConList(KNOMNGR, LEIMNGR);
    if (own && BuildGlobalConList(KNOMNGR, LEIMNGR) != 0)
        return -1;
    const int result = ConvertBendKnos();
    if (own)
        ClearGlobalConList();
    if (gBendMsgFlag)
        MessageDlogTxt(kTxtBendsLeft);
    return result;
}

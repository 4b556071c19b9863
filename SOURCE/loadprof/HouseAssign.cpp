// The house assignment. Each free end of a house pipe looks for six
// candidates (main pipe, house and house node, near its own point and
// near the other end's point); the nearer end of a pipe takes a main pipe,
// ties between objects decide nothing; where no candidate takes the end,
// a house pipe it ends on is split, a house node or house is made at a
// near house-pipe end, or a house is created at the end. All searches go
// through the spatial indexes, and new objects are entered into them at
// once so that later ends of the same run find them.
#include "SOURCE/loadprof/HouseAssign.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/edit/NodeInsert.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/elements/OnStr.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tools/AssignLog.h"
#include "SOURCE/tools/HouseConnection.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kTxtSummary = 3266;
constexpr int kTxtProgress = 3438;
constexpr int kTxtPass = 3439;
constexpr int kTxtSplit = 3766;
constexpr int kTxtConverted = 3826;
constexpr uint16_t kHouseNodeTyp = HKNOMNGR;

// Rejects one object in a nearest-object search.
class CExcludeFilter : public CObjFilter {
public:
    explicit CExcludeFilter(CCoreGraficObj* obj) : mObj(obj) {}
    int Accept(CCoreGraficObj* obj) override { return obj != mObj ? 1 : 0; }

private:
    CCoreGraficObj* mObj;
};

// The node-name template and the automatic naming of new nodes as they
// were before the run, restored when it ends.
class CNameTemplateGuard {
public:
    CNameTemplateGuard() : mSaved(gNewObjPrefs)
    {
        gNewObjPrefs.AutoKNam = 1;
        if (gOptnAssign2.InterConnectHKno)
            std::snprintf(gNewObjPrefs.KNam, sizeof gNewObjPrefs.KNam, "%s", "HA1000");
    }
    ~CNameTemplateGuard()
    {
        std::memcpy(gNewObjPrefs.KNam, mSaved.KNam, sizeof gNewObjPrefs.KNam);
        gNewObjPrefs.AutoKNam = mSaved.AutoKNam;
    }
    CNameTemplateGuard(const CNameTemplateGuard&) = delete;
    CNameTemplateGuard& operator=(const CNameTemplateGuard&) = delete;

private:
    NewObjPrefs mSaved;
};

CKnoLink& EndLink(CStrObj* pipe, int end)
{
    return end ? pipe->mEnd : pipe->mStart;
}

CWorldPoint EndPoint(CStrObj* pipe, int end)
{
    const CWorldPoint* p = end ? pipe->EndPos(0) : pipe->StartPos(0);
    return p ? *p : CWorldPoint();
}

CHAsgnCand Found(CCoreGraficObj* obj, const CQuadMap& map)
{
    CHAsgnCand c;
    if (!obj)
        return c;
    c.mFound = 1;
    c.mDist = map.mBestDist;
    c.mObj = obj;
    c.mTyp = uint16_t(obj->MngrIndex());
    c.mHit = map.mHitPos;
    c.mRef.SetObj(obj);
    return c;
}

// The nearest main pipe to a point, with the hit's position along it.
CHAsgnCand PipeCand(CQuadMap* map, const CWorldPoint& point)
{
    if (!map)
        return {};
    auto* pipe = dynamic_cast<CStrObj*>(map->FindNearestStr(&point, nullptr, nullptr, nullptr));
    CHAsgnCand c = Found(pipe, *map);
    if (pipe)
        c.mPos = pipe->NearestPosPercent(map->mHitPos, nullptr, nullptr);
    return c;
}

// The nearest object of a point index to a point, other than exclude.
CHAsgnCand ObjCand(CQuadMap* map, const CWorldPoint& point, CCoreGraficObj* exclude)
{
    if (!map)
        return {};
    CExcludeFilter filter(exclude);
    return Found(map->FindNearestObj(&point, nullptr, &filter), *map);
}

bool Used(CCoreGraficObj* obj)
{
    return obj && (obj->mState & OBJSTATE_HOUSEASSIGNED);
}

// Clears the used mark of every object of the type.
void ClearUsed(uint16_t typ)
{
    CKyxObjArr* arr = ElementArr(typ);
    for (int32_t i = 1; arr && i <= arr->Count(); ++i)
        if (CCoreGraficObj* obj = arr->GetObj(i))
            obj->mState &= ~OBJSTATE_HOUSEASSIGNED;
}

// Marks both end objects of every house pipe whose two ends are tied.
void MarkTiedPipes()
{
    CKyxObjArr* pipes = ElementArr(HLEIMNGR);
    for (int32_t i = 1; pipes && i <= pipes->Count(); ++i) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(i));
        if (!pipe || pipe->IsDeleted() || !pipe->mStart.IsLinked() || !pipe->mEnd.IsLinked())
            continue;
        for (CCoreGraficObj* end : {pipe->StartKno(), pipe->EndKno()})
            if (end)
                end->mState |= OBJSTATE_HOUSEASSIGNED;
    }
}

// Whether the other end already hangs on the house node, or on a house
// node that is joined to it through the house pipes.
int OtherAtNode(const CKnoLink& other, CCoreGraficObj* node)
{
    if (!node || !other.IsLinked())
        return 0;
    if (other.IsLinkedTo(node))
        return 1;
    CCoreGraficObj* at = other.TargetObj();
    return at && at->MngrIndex() == kHouseNodeTyp && FindStrBetweenGlobal(node->ArrNo(), at->ArrNo()) ? 1 : 0;
}

// The reusable pipe connection nearest to P: one that passes the candidate
// test, is not used, and lies on the pipe when it lies on any.
CMoveableObj* ReusablePipeCon(CHouseAssign& ctx, const CWorldPoint& p, const CKnoLink& other, CStrObj* pipe)
{
    const CHAsgnCand c = ObjCand(&ctx.PipeCons, p, nullptr);
    auto* con = dynamic_cast<CInLineStrDepObj*>(c.mObj);
    if (!con || !c.IsAcceptable(&other) || Used(con))
        return nullptr;
    CStrObj* on = InLinePipe(con);
    return on && on != pipe ? nullptr : con;
}

// A new pipe connection on the pipe at the candidate's hit.
CMoveableObj* NewPipeCon(CHouseAssign& ctx, const CHAsgnCand& p)
{
    auto* pipe = dynamic_cast<CStrObj*>(p.mRef.GetObj(1));
    CKyxObjArr* cons = ElementArr(PIPECONMNGR);
    auto* con = cons && pipe ? dynamic_cast<CHConObj*>(cons->AddObjects(1)) : nullptr;
    if (!con)
        return nullptr;
    int part = 0;
    (void)pipe->NearestPosPercent(p.mHit, &part, nullptr);
    if (con->PlaceOnPipe(pipe, part, &p.mHit) != 0) {
        TakeOutNewObj(con);
        return nullptr;
    }
    con->Draw(0, 0);
    ctx.PipeCons.AddObj(con);
    ++ctx.PipeConsCreated;
    LogAssignObj(con);
    return con;
}

int TieToMainPipe(CHouseAssign& ctx, CStrObj* pipe, int end, int noOwnPos, const CHAsgnCand& p)
{
    const CKnoLink& other = EndLink(pipe, 1 - end);
    CMoveableObj* con = ReusablePipeCon(ctx, EndPoint(pipe, end), other, dynamic_cast<CStrObj*>(p.mObj));
    if (!con)
        con = NewPipeCon(ctx, p);
    if (!con)
        return -1;
    return ConnectEnd(ctx, pipe, con, end, noOwnPos, p.mDist);
}

// The point on the segment of s near the hit at the distance of p from
// the segment's start.
CWorldPoint SplitPoint(CStrObj* s, const CWorldPoint& p, int& part)
{
    CWorldPoint foot;
    (void)s->NearestPosPercent(p, &part, &foot);
    StrPartGeom rec{};
    if (StrPartSelect(&rec, s, part, nullptr) < 0)
        return foot;
    CWorldPoint a, b;
    StrPartStartPoint(&rec, &a);
    StrPartEndPoint(&rec, &b);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (!(len > 0))
        return foot;
    const double t = std::hypot(p.x - a.x, p.y - a.y) / len;
    return CWorldPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

// Splits the nearest other house pipe with a tied end at a new house node
// and ties the end there: the tie's result, 0 when no pipe qualifies, the
// split's error or -1.
int TieBySplit(CHouseAssign& ctx, CStrObj* pipe, int end, int noOwnPos, const CWorldPoint& p)
{
    if (!ctx.SplitPipes)
        return 0;
    auto* s = dynamic_cast<CStrObj*>(ctx.SplitPipes->FindNearestStr(&p, nullptr, nullptr, pipe));
    if (!s || s == pipe || (!s->mStart.IsLinked() && !s->mEnd.IsLinked()))
        return 0;
    const double dist = ctx.SplitPipes->mBestDist;
    int part = 0;
    const CWorldPoint at = SplitPoint(s, p, part);
    CMoveableObj* node = CreateAssignObject(at, kHouseNodeTyp, nullptr, nullptr, nullptr);
    if (!node)
        return -1;
    if (ctx.HouseNodes)
        ctx.HouseNodes->AddObj(node);
    ++ctx.HouseNodesCreated;
    CKyxObjArr* housePipes = ElementArr(HLEIMNGR);
    if (const int split = SplitLeiAtKno(s, housePipes, node, part, 0.0); split != 0)
        return split;
    auto* added = dynamic_cast<CStrObj*>(housePipes->LastObj());
    char a[256] = {}, b[256] = {};
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtSplit), s->Describe(a), added ? added->Describe(b) : "");
    for (CStrObj* part2 : {s, added}) {
        if (!part2)
            continue;
        part2->Draw(0, 0);
        (void)AddObjToGlobalConList(part2, part2->ArrNo());
        ctx.SplitPipes->AddPipe(part2, 0);
    }
    return ConnectEnd(ctx, pipe, node, end, noOwnPos, dist);
}

// Step 7 of an end: with the other end tied, a near house-pipe end or a
// new house at the end's point.
int TieWhenOtherTied(CHouseAssign& ctx, CStrObj* pipe, int end, int noOwnPos, const CWorldPoint& p)
{
    const CKnoLink& other = EndLink(pipe, 1 - end);
    const bool near = (gOptnAssign.CreateHouses && gOptnAssign2.ConnectHouseToHouse) || gOptnAssign2.InterConnectHKno;
    if (near && ctx.EndPipes) {
        auto* r = dynamic_cast<CStrObj*>(ctx.EndPipes->FindNearestStr(&p, nullptr, nullptr, pipe));
        if (r && r != pipe) {
            const int tied = ConnectToNearHousePipe(ctx, pipe, end, noOwnPos, r);
            if (tied == 1)
                return 1;
            if (tied < 0)
                return tied;
        }
    }
    if (!gOptnAssign.CreateHouses)
        return 0;
    CCoreGraficObj* at = other.TargetObj();
    const bool onHouse = IsLinkedToType(&other, HAUMNGR);
    if (onHouse && !(gOptnAssign2.ConnectHouseToHouse && Used(at)))
        return 0;
    CMoveableObj* house = CreateHouseForPipeEnd(ctx, p, pipe);
    return house ? ConnectEnd(ctx, pipe, house, end, noOwnPos, 0.0) : -1;
}

// Copies the address fields of the source record into the new object's
// record through both field maps.
void CopyAddress(CGraficObjwDB* obj, CDbObj* table, CFldMap* map)
{
    CFldMap* own = obj->Manager() ? obj->Manager()->mFldMap.get() : nullptr;
    CDbObj* db = obj->DB();
    if (!own || !db)
        return;
    for (int i : {CFldMap::kHausID, CFldMap::kHausNum, CFldMap::kHausNoZus, CFldMap::kStraNum, CFldMap::kStrasse}) {
        const int16_t from = (*map)[i].GetFldNoInDB(table);
        const int16_t to = (*own)[i].GetFldNoInDB(db);
        if (from <= 0 || to <= 0)
            continue;
        char text[256] = {};
        table->GetText(from, text);
        obj->SetStr(to, text);
    }
}

// Moves the house-pipe ends tied to from onto to: 0, or -1 when a link
// cannot be written.
int MoveHousePipeLinks(CCoreGraficObj* from, CMoveableObj* to)
{
    CKyxObjArr* pipes = ElementArr(HLEIMNGR);
    for (int32_t i = 1; pipes && i <= pipes->Count(); ++i) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(i));
        if (!pipe || pipe->IsDeleted())
            continue;
        if (pipe->mStart.IsLinkedTo(from) && pipe->SetStartKno(to) != 0)
            return -1;
        if (pipe->mEnd.IsLinkedTo(from) && pipe->SetEndKno(to) != 0)
            return -1;
    }
    return 0;
}

// Replaces node by to: its house pipes moved, both logged, node deleted.
int Replace(CCoreGraficObj* node, CMoveableObj* to)
{
    if (MoveHousePipeLinks(node, to) != 0)
        return -1;
    LogAssignPair(node, to);
    auto* obj = dynamic_cast<CKyxDrawObj*>(node);
    return obj && obj->Delete() == 0 ? 0 : -1;
}

CWorldPoint PosOfObj(CCoreGraficObj* obj)
{
    auto* point = dynamic_cast<CFreeMoveObj*>(obj);
    const CWorldPoint* p = point ? point->Pos() : nullptr;
    return p ? *p : CWorldPoint();
}

} // namespace

CMoveableObj* CreateAssignObject(const CWorldPoint& Point, int Typ, CGraficObjwDB* Source, CDbObj* SourceTable,
                                 CFldMap* SourceMap)
{
    if (Source && !SourceTable) {
        InternalError("theDB", Typ, "KyxHAsgn", __LINE__);
        return nullptr;
    }
    if (Source && !SourceMap) {
        InternalError("theMap", Typ, "KyxHAsgn", __LINE__);
        return nullptr;
    }
    CKyxObjArr* arr = ElementArr(uint16_t(Typ));
    auto* obj = arr ? dynamic_cast<CMoveableObj*>(arr->AddObjects(1)) : nullptr;
    if (!obj)
        return nullptr;
    const int32_t grid = gOptnGraf.Grid;
    gOptnGraf.Grid = 0;
    CWorldPoint p = Point;
    const bool placed = obj->NewMouseDown(&p) == 0 && obj->NewMouseMove(&p) == 0;
    gOptnGraf.Grid = grid;
    auto* rec = dynamic_cast<CGraficObjwDB*>(obj);
    if (placed && rec && Source && SourceTable->ReadRec(Source->RecNo()) >= 0)
        CopyAddress(rec, SourceTable, SourceMap);
    if (!placed || !rec || rec->FlushRec() != 0) {
        TakeOutNewObj(obj);
        return nullptr;
    }
    obj->Draw(0, 0);
    LogAssignObj(obj);
    return obj;
}

CMoveableObj* CreateHouseForPipeEnd(CHouseAssign& Ctx, const CWorldPoint& Point, CStrObj* Pipe)
{
    CKyxObjArr* pipes = Pipe ? Pipe->Manager() : nullptr;
    CMoveableObj* house =
        CreateAssignObject(Point, HAUMNGR, Pipe, pipes ? pipes->DB() : nullptr, pipes ? pipes->mFldMap.get() : nullptr);
    if (!house)
        return nullptr;
    if (Ctx.Houses)
        Ctx.Houses->AddObj(house);
    ++Ctx.HousesCreated;
    return house;
}

int ConnectEnd(CHouseAssign& Ctx, CStrObj* Pipe, CMoveableObj* Target, int End, int NoOwnPos, double Dist)
{
    const int written = End ? Pipe->SetEndKno(Target) : Pipe->SetStartKno(Target);
    if (written != 0)
        return -1;
    if (Ctx.SplitPipes)
        Ctx.SplitPipes->AddPipe(Pipe, 0);
    LogAssignDist(Pipe, Target, Dist);
    // An end without own position now lies at the target: the bend next to
    // it is drawn from there.
    if (NoOwnPos)
        Pipe->Draw(0, 0);
    ++Ctx.Tied;
    Target->mState |= OBJSTATE_HOUSEASSIGNED;
    return 1;
}

int ConnectToNearHousePipe(CHouseAssign& Ctx, CStrObj* Pipe, int End, int NoOwnPos, CStrObj* Near)
{
    const CWorldPoint p = EndPoint(Pipe, End);
    const CWorldPoint a = EndPoint(Near, 0);
    const CWorldPoint b = EndPoint(Near, 1);
    const double ds = p.Dist(a);
    const double de = p.Dist(b);
    const double limit = double(gOptnAssign.MaxHysPipesOffset) * QuadUnitFactor();
    const auto qualifies = [limit](double d) { return gWorldView.Scalx != 0 && limit > d / gWorldView.Scalx; };
    CWorldPoint at;
    if (de > ds && qualifies(ds)) {
        if (!gOptnAssign2.MultipleHAConnect && IsLinkedToType(&Near->mEnd, PIPECONMNGR))
            return 0;
        at = a;
    } else if (qualifies(de)) {
        if (!gOptnAssign2.MultipleHAConnect && IsLinkedToType(&Near->mStart, PIPECONMNGR))
            return 0;
        at = b;
    } else {
        return 0;
    }
    CMoveableObj* obj = nullptr;
    if (gOptnAssign2.InterConnectHKno) {
        obj = CreateAssignObject(at, kHouseNodeTyp, nullptr, nullptr, nullptr);
        if (obj && Ctx.HouseNodes)
            Ctx.HouseNodes->AddObj(obj);
        Ctx.HouseNodesCreated += obj ? 1 : 0;
    } else {
        obj = CreateHouseForPipeEnd(Ctx, at, Pipe);
    }
    if (!obj)
        return 0;
    const int tied = ConnectEnd(Ctx, Pipe, obj, End, NoOwnPos, 0.0);
    if (gOptnAssign2.InterConnectHKno)
        (void)AddObjToGlobalConList(Pipe, Pipe->ArrNo());
    return tied;
}

int ConnectHousePipeEnd(CHouseAssign& Ctx, CStrObj* Pipe, int End, const CWorldPoint& P, const CWorldPoint& Q)
{
    CKnoLink& own = EndLink(Pipe, End);
    const CKnoLink& other = EndLink(Pipe, 1 - End);
    if (own.IsLinked())
        return 0;
    const int noOwnPos = P.x == 0 && P.y == 0 ? 1 : 0;
    CCoreGraficObj* otherObj = other.IsLinked() ? other.TargetObj() : nullptr;
    EndCands c;
    c.P = PipeCand(Ctx.Pipes, P);
    c.P2 = PipeCand(Ctx.Pipes, Q);
    c.H = ObjCand(Ctx.Houses, P, otherObj);
    c.H2 = ObjCand(Ctx.Houses, Q, otherObj);
    c.N = ObjCand(Ctx.HouseNodes, P, otherObj);
    c.N2 = ObjCand(Ctx.HouseNodes, Q, otherObj);
    switch (ChooseEndTarget(c, &other, OtherAtNode(other, c.N.mObj))) {
    case EndTarget::Leave:
        return 0;
    case EndTarget::MainPipe:
        return TieToMainPipe(Ctx, Pipe, End, noOwnPos, c.P);
    case EndTarget::HouseNode: {
        const int tied = ConnectEnd(Ctx, Pipe, dynamic_cast<CMoveableObj*>(c.N.mObj), End, noOwnPos, c.N.mDist);
        (void)AddObjToGlobalConList(Pipe, Pipe->ArrNo());
        return tied;
    }
    case EndTarget::House:
        return ConnectEnd(Ctx, Pipe, dynamic_cast<CMoveableObj*>(c.H.mObj), End, noOwnPos, c.H.mDist);
    case EndTarget::Further:
        break;
    }
    if (gOptnAssign2.InterConnectHKno) {
        const int split = TieBySplit(Ctx, Pipe, End, noOwnPos, P);
        if (split != 0)
            return split;
    }
    return other.IsLinked() ? TieWhenOtherTied(Ctx, Pipe, End, noOwnPos, P) : 0;
}

namespace {

// One pass over the house pipes: 1 when it tied an end, 0 when not, -1 on
// failure or cancel.
int AssignPass(CHouseAssign& ctx, int pass)
{
    CKyxObjArr* pipes = ElementArr(HLEIMNGR);
    const int32_t count = pipes->Count();
    int changed = 0;
    ctx.FreePipes = 0;
    for (int32_t i = 1; i <= count; ++i) {
        const int cancel = pass > 1 ? StatusProgress(10, 1, i, count, GetStr1(kTxtPass), pass)
                                    : StatusProgress(10, 1, i, count, "%s", GetStr1(kTxtProgress));
        if (cancel != 0)
            return -1;
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(i));
        if (!pipe || pipe->IsDeleted())
            continue;
        const CWorldPoint a = EndPoint(pipe, 0);
        const CWorldPoint b = EndPoint(pipe, 1);
        const int r1 = ConnectHousePipeEnd(ctx, pipe, 0, a, b);
        const int r2 = r1 < 0 ? r1 : ConnectHousePipeEnd(ctx, pipe, 1, b, a);
        const int r3 = r2 == 1 ? ConnectHousePipeEnd(ctx, pipe, 0, a, b) : 0;
        if (r1 < 0 || r2 < 0 || r3 < 0)
            return -1;
        if (r1 == 1 || r2 == 1 || r3 == 1) {
            pipe->Draw(0, 0);
            changed = 1;
        }
        if (!pipe->mStart.IsLinked() || !pipe->mEnd.IsLinked())
            ++ctx.FreePipes;
    }
    return changed;
}

int PrepareAssignTypes()
{
    if (PrepareMngrLoad(PIPECONMNGR, 1, 0, nullptr) != 0 || PrepareMngrLoad(HLEIMNGR, 1, 0, nullptr) != 0)
        return -1;
    return gOptnAssign.CreateHouses && PrepareMngrLoad(HAUMNGR, 1, 0, nullptr) != 0 ? -1 : 0;
}

void WriteSummary(const CHouseAssign& ctx)
{
    CKyxObjArr* housePipes = ElementArr(HLEIMNGR);
    CKyxObjArr* pipes = ElementArr(LEIMNGR);
    const char* plural = housePipes ? housePipes->Caption() : "";
    const char* housePipe = housePipes ? housePipes->Name() : "";
    const char* pipe = pipes ? pipes->Name() : "";
    AssignMessage(GetStr1(kTxtSummary), int(ctx.Tied), plural, pipe,
                  int(ctx.HousesCreated + ctx.PipeConsCreated + ctx.HouseNodesCreated), int(ctx.FreePipes), housePipe,
                  pipe);
}

} // namespace

int AssignHousePipes(CHouseAssign& Ctx)
{
    Ctx.Tied = Ctx.HousesCreated = Ctx.PipeConsCreated = Ctx.HouseNodesCreated = Ctx.FreePipes = Ctx.Passes = 0;
    if (!gNetzMngr || PrepareAssignTypes() != 0)
        return -1;
    CNameTemplateGuard names;
    if (gOptnAssign2.InterConnectHKno && PrepareMngrLoad(kHouseNodeTyp, 1, 0, nullptr) != 0)
        return -1;
    if (Ctx.PipeCons.Build(PIPECONMNGR, double(gOptnAssign.MaxHysPipesOffset), 0, 0.0) != 0)
        return -1;
    CUndoLock noUndo;
    ClearUsed(HAUMNGR);
    ClearUsed(PIPECONMNGR);
    MarkTiedPipes();
    (void)BuildGlobalConList(int16_t(kHouseNodeTyp), int16_t(HLEIMNGR));
    int result = 0;
    for (;;) {
        ++Ctx.Passes;
        const int changed = AssignPass(Ctx, Ctx.Passes);
        if (changed < 0) {
            result = -1;
            break;
        }
        if (!changed || !(gOptnAssign2.ConnectHouseToHouse || gOptnAssign2.InterConnectHKno))
            break;
    }
    ClearGlobalConList();
    StatusAddPos(ElementArr(HLEIMNGR)->Count());
    WriteSummary(Ctx);
    return result;
}

namespace {

// Step 2 of the conversion: house nodes on main pipes become pipe
// connections. -1 on failure or cancel.
int HouseNodesToPipeCons(CQuadMap* pipes, int32_t& count)
{
    CKyxObjArr* nodes = ElementArr(kHouseNodeTyp);
    if (!nodes)
        return -1;
    const bool selectedOnly = nodes->SelectCount() > 0;
    CHouseAssign ctx;
    for (int32_t i = 1; i <= nodes->Count(); ++i) {
        if (StatusProgress(10, 1, i, nodes->Count(), "%s", GetStr1(kTxtProgress)) != 0)
            return -1;
        auto* node = dynamic_cast<CKyxDrawObj*>(nodes->GetObj(i));
        if (!node || node->IsDeleted() || (selectedOnly && !node->Selected()))
            continue;
        const CHAsgnCand p = PipeCand(pipes, PosOfObj(node));
        if (!p.mFound)
            continue;
        CMoveableObj* con = NewPipeCon(ctx, p);
        if (!con || Replace(node, con) != 0)
            return -1;
        ++count;
    }
    return 0;
}

// Step 3: the remaining house nodes at houses become those houses.
int HouseNodesToHouses(CQuadMap* houses, int32_t& count)
{
    CKyxObjArr* nodes = ElementArr(kHouseNodeTyp);
    for (int32_t i = 1; houses && i <= nodes->Count(); ++i) {
        auto* node = dynamic_cast<CKyxDrawObj*>(nodes->GetObj(i));
        if (!node || node->IsDeleted())
            continue;
        auto* house = dynamic_cast<CMoveableObj*>(ObjCand(houses, PosOfObj(node), nullptr).mObj);
        if (!house)
            continue;
        if (Replace(node, house) != 0)
            return -1;
        ++count;
    }
    return 0;
}

// Step 4: main nodes that carry house pipes and no pipe become house nodes.
int MainNodesToHouseNodes(int32_t& count)
{
    CKyxObjArr* nodes = ElementArr(KNOMNGR);
    CKyxObjArr* pipes = ElementArr(LEIMNGR);
    if (!nodes || BuildGlobalConList(int16_t(KNOMNGR), int16_t(HLEIMNGR)) != 0)
        return 0;
    std::vector<char> withPipe(size_t(nodes->Count()) + 1, 0);
    for (int32_t i = 1; pipes && i <= pipes->Count(); ++i) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(i));
        if (!pipe || pipe->IsDeleted())
            continue;
        for (CCoreGraficObj* end : {pipe->StartKno(), pipe->EndKno()})
            if (end && end->Manager() == nodes && end->ArrNo() <= nodes->Count())
                withPipe[size_t(end->ArrNo())] = 1;
    }
    for (int32_t i = 1; i <= nodes->Count(); ++i) {
        CCoreGraficObj* node = nodes->GetObj(i);
        if (!node || node->IsDeleted() || withPipe[size_t(i)] || GlobalConCount(i) == 0)
            continue;
        CMoveableObj* houseNode = CreateAssignObject(PosOfObj(node), kHouseNodeTyp, nullptr, nullptr, nullptr);
        if (!houseNode || Replace(node, houseNode) != 0)
            return -1;
        ++count;
    }
    return 0;
}

} // namespace

int ConvertHouseNodes(CQuadMap* Pipes, CQuadMap* Houses)
{
    if (PrepareMngrLoad(PIPECONMNGR, 1, 0, nullptr) != 0 || PrepareMngrLoad(kHouseNodeTyp, 1, 0, nullptr) != 0)
        return -1;
    (void)BuildGlobalConList(int16_t(kHouseNodeTyp), int16_t(HLEIMNGR));
    int32_t count = 0;
    const int result = HouseNodesToPipeCons(Pipes, count) != 0 || HouseNodesToHouses(Houses, count) != 0 ||
                               MainNodesToHouseNodes(count) != 0
                           ? -1
                           : 0;
    ClearGlobalConList();
    AssignMessage(GetStr1(kTxtConverted), int(count));
    return result;
}

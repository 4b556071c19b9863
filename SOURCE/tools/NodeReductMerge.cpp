// Node reduction: the working state, the field and geometry tests, the
// merge of two links at a node and the removal of a dead-end pipe.
#include "SOURCE/tools/NodeReductMerge.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/edit/NodeInsert.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/NodeReductText.h"

#include <cmath>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

constexpr int16_t kPlainNodeCode = 1001;
constexpr int16_t kPipeConnectionCode = 1035;
constexpr int16_t kBendCode = 1010;

std::map<std::string, std::string> sIdChain;
std::set<int32_t> sConsNodes;
int sBendsNotMade = 0;

// Leaves a switch set for a scope and puts its value back.
class SwitchScope {
public:
    explicit SwitchScope(int& flag) : mFlag(flag), mSaved(flag) { mFlag = 1; }
    ~SwitchScope() { mFlag = mSaved; }
    SwitchScope(const SwitchScope&) = delete;
    SwitchScope& operator=(const SwitchScope&) = delete;

private:
    int& mFlag;
    int mSaved;
};

CFldMap* FldMapOf(CGraficObjwDB* obj)
{
    return obj && obj->Manager() ? obj->Manager()->mFldMap.get() : nullptr;
}

bool StartsAt(CStrObj* link, CCoreGraficObj* k)
{
    return link->mStart.IsLinkedTo(k) != 0;
}
bool EndsAt(CStrObj* link, CCoreGraficObj* k)
{
    return link->mEnd.IsLinkedTo(k) != 0;
}

CCoreGraficObj* FarNode(CStrObj* link, CCoreGraficObj* k)
{
    return StartsAt(link, k) ? link->EndKno() : link->StartKno();
}

int BendCount(CStrObj* link)
{
    auto* kni = dynamic_cast<CStrKniObj*>(link);
    return kni ? kni->CountKnis() : 0;
}

std::vector<CKniObj*> BendsOf(CStrObj* link)
{
    std::vector<CKniObj*> out;
    auto* kni = dynamic_cast<CStrKniObj*>(link);
    const int count = kni ? kni->CountKnis() : 0;
    for (CKniObj* b = kni ? kni->FirstKni() : nullptr; b && int(out.size()) < count;
         b = dynamic_cast<CKniObj*>(b->Next()))
        out.push_back(b);
    return out;
}

// The route of a link: its start, its bends and its end, in view units.
std::vector<CWorldPoint> RouteOf(CStrObj* link)
{
    std::vector<CWorldPoint> pts;
    if (CWorldPoint* p = link->StartPos())
        pts.push_back(*p);
    for (CKniObj* b : BendsOf(link))
        pts.push_back(b->mPos);
    if (CWorldPoint* p = link->EndPos())
        pts.push_back(*p);
    return pts;
}

std::string IdOf(CGraficObjwDB* obj)
{
    CFldMap* map = FldMapOf(obj);
    char buf[256] = {};
    if (map)
        obj->GetStr((*map)[CFldMap::kZolvexID], buf);
    std::string id(buf);
    id.erase(id.find_last_not_of(' ') + 1);
    return id;
}

bool IsBlank(const std::string& s)
{
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The objects of the managers that lie on links of manager links (bends
// left out), each on pipe.
std::vector<CStrDepObj*> OnPipe(CKyxObjArr* links, CStrObj* pipe)
{
    std::vector<CStrDepObj*> out;
    for (CKyxObjArr* arr : OnPipeMngrs(links)) {
        if (arr->Desc()->TypeCode() == kBendCode)
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n) {
            auto* dep = dynamic_cast<CStrDepObj*>(arr->GetObj(n));
            if (dep && !dep->IsDeleted() && dep->Lei() == pipe)
                out.push_back(dep);
        }
    }
    return out;
}

void LogRemoved(CGraficObjwDB* gone, CCoreGraficObj* at)
{
    CurLogPrintf(LOG_MAIN, GetStr1(TXT_REDUCT_REMOVED_AT), gone->TypeName(), int(gone->ArrNo()), at->TypeName(),
                 int(at->ArrNo()));
}

// The node's entries in the global connection list move to far; the
// absorbed link leaves the list.
void MoveConListEntries(CCoreGraficObj* k, CCoreGraficObj* far, CStrObj* absorbed)
{
    if (!gKnoConList.IsBuilt())
        return;
    const int32_t kNo = k->ArrNo();
    const bool farInList = far && far->MngrIndex() == gKnoConList.mKnoMngr;
    const int32_t farNo = farInList ? far->ArrNo() : 0;
    (void)gKnoConList.RemoveStr(kNo, farNo, absorbed->ArrNo());
    std::vector<int32_t> moving;
    for (int32_t i = 0; i < gKnoConList.ConCount(kNo); ++i)
        if (CCoreGraficObj* link = gKnoConList.ConListGetObj(kNo, i))
            moving.push_back(link->ArrNo());
    for (int32_t linkNo : moving) {
        (void)gKnoConList.RemoveStr(kNo, 0, linkNo);
        if (farNo)
            (void)gKnoConList.AddStr(farNo, 0, linkNo);
    }
}

// Every link end at k except those of skip is attached to far.
void RelinkLinkEnds(CCoreGraficObj* k, CCoreGraficObj* far, CStrObj* skip)
{
    auto* target = dynamic_cast<CMoveableObj*>(far);
    CKyxObjArr* mngr = k->Manager();
    const int32_t count = gNetzMngr && mngr ? gNetzMngr->StrCount(mngr) : 0;
    for (int32_t i = 1; target && i <= count; ++i) {
        auto* link = dynamic_cast<CStrObj*>(gNetzMngr->GetStr(mngr, i));
        if (!link || link == skip || link->IsDeleted())
            continue;
        if (StartsAt(link, k))
            (void)link->SetStartKno(target);
        if (EndsAt(link, k))
            (void)link->SetEndKno(target);
    }
}

// The switch at B's merged end keeps its set state only when A had both
// of its switches set; else it takes A's open one.
void MergeSwitch(CStrObj* a, CStrObj* b, bool kAtBStart)
{
    CFldMap* mapA = FldMapOf(a);
    CFldMap* mapB = FldMapOf(b);
    if (!mapA || !mapB)
        return;
    CFldRef& s = (*mapB)[kAtBStart ? CFldMap::kSwitch1 : CFldMap::kSwitch2];
    CFldRef& a1 = (*mapA)[CFldMap::kSwitch1];
    CFldRef& a2 = (*mapA)[CFldMap::kSwitch2];
    if (!b->GetLogical(s) || (a->GetLogical(a1) && a->GetLogical(a2)))
        return;
    char text[256] = {};
    a->GetStr(a->GetLogical(a1) ? a2 : a1, text);
    b->SetStr(s, text);
}

void RenumberBends(CStrObj* b, const std::vector<CKniObj*>& onA, const std::vector<CKniObj*>& onB, int o, int ma,
                   int mb)
{
    for (CKniObj* bend : onA) {
        const int no = RenumberMergedKni(o, 1, bend->mKniNo, ma, mb);
        if (bend->SetStr(b, no ? no : bend->mKniNo, 0) != 0 || bend->FlushRec() != 0)
            CurLogPrintf(LOG_ERROR, "%s %d: the bend could not be moved.\n", bend->TypeName(), int(bend->ArrNo()));
    }
    for (CKniObj* bend : onB) {
        const int no = RenumberMergedKni(o, 0, bend->mKniNo, ma, mb);
        if (no && (bend->SetStr(b, no, 0) != 0 || bend->FlushRec() != 0))
            CurLogPrintf(LOG_ERROR, "%s %d: the bend could not be renumbered.\n", bend->TypeName(),
                         int(bend->ArrNo()));
    }
}

// The number of the new bend at the node: the provisional one, or one
// more than the number of the bend before that place on the merged link.
int NewBendNo(CStrObj* b, int provisional)
{
    const std::vector<CKniObj*> bends = BendsOf(b);
    if (provisional >= 2 && provisional - 1 <= int(bends.size()))
        return bends[size_t(provisional - 2)]->mKniNo + 1;
    return provisional;
}

// A new bend of the merged link at the removed node's place. A bend that
// cannot be made is reported; the merge stands without it.
bool InsertBendAt(CStrObj* b, CKyxObjArr* bends, const CWorldPoint& pos, int provisional)
{
    auto* bend = dynamic_cast<CKniObj*>(bends->AddObjects(1));
    if (!bend) {
        InternalError("theKni = (CKniObj *)gNetzMngr->Obj(kniMngr)->New()", bends->MngrIndex(), __FILE__, __LINE__);
        return false;
    }
    bend->mPos = pos;
    if (bend->InitNewRec() != 0) {
        bends->RemoveLast();
        InternalError("theKni->InitNewRec()", bends->MngrIndex(), __FILE__, __LINE__);
        return false;
    }
    bend->MarkViewActive();
    if (bend->SetStr(b, NewBendNo(b, provisional), 1) != 0 || bend->StorePos(1) < 0 || bend->FlushRec() != 0) {
        CurLogPrintf(LOG_ERROR, "%s %d: the new bend's record was not written.\n", bend->TypeName(),
                     int(bend->ArrNo()));
        SwitchScope quiet(gDontAskDelete);
        (void)bend->Delete();
        return false;
    }
    (void)bend->ReadOwnRec();
    EdiRecordChanged(bend->MngrIndex(), bend->RecNo());
    return true;
}

// In electric networks the merged end keeps the absorbed link's own
// position at the far node.
void KeepElectricEndPos(CStrObj* b, bool kAtBStart, const CWorldPoint& p)
{
    if (!gNetzMngr || !IsElectricMedium(gNetzMngr->Medium()))
        return;
    CKnoLink& end = kAtBStart ? b->mStart : b->mEnd;
    end.SetOwnPos(p);
    if (end.ReadWriteObjRec(b, 1, 0, kAtBStart ? 0 : 1) != 0)
        CurLogPrintf(LOG_ERROR, "%s %d: the end position could not be written.\n", b->TypeName(), int(b->ArrNo()));
}

// Everything attached to k moves to far: a plain node takes over all that
// hangs on k, any other end object only the link ends.
void TakeOverNode(CKnoObj* k, CCoreGraficObj* far, CStrObj* absorbed)
{
    MoveConListEntries(k, far, absorbed);
    auto* plain = dynamic_cast<CKnoObj*>(far);
    if (plain && far->Typ() == kPlainNodeCode) {
        (void)plain->MergeFrom(k);
        if (sConsNodes.count(k->ArrNo()))
            sConsNodes.insert(far->ArrNo());
    } else {
        RelinkLinkEnds(k, far, absorbed);
    }
}

void DeleteQuietly(CKyxDrawObj* obj)
{
    SwitchScope quiet(gDontAskDelete);
    if (obj->Delete() != 0)
        CurLogPrintf(LOG_ERROR, "%s %d: could not be deleted.\n", obj->TypeName(), int(obj->ArrNo()));
}

// 1 when nothing hangs on the node any more.
bool IsBare(CKnoObj* k)
{
    return k->CountConnectedObjs(0, 1, 1, 1, 1, 1, 1, 0, 0, 0) == 0;
}

} // namespace

std::map<std::string, std::string>& ReductIdChain()
{
    return sIdChain;
}

std::set<int32_t>& ReductConsNodes()
{
    return sConsNodes;
}

int& ReductBendsNotMade()
{
    return sBendsNotMade;
}

bool OpenBendTable(CKyxObjArr* bends)
{
    // A table without records is open, though no object is in memory.
    int loaded = 0;
    (void)PrepareMngrLoadQuiet(uint16_t(bends->MngrIndex()), &loaded);
    return bends->HasDB() && bends->mDB->HasFile();
}

void AddToIdChain(const std::string& absorbed, const std::string& absorbing)
{
    // A blank identifier would tie unrelated links together and could make
    // the chain run in circles.
    if (IsBlank(absorbed) || IsBlank(absorbing) || absorbed == absorbing)
        return;
    sIdChain.emplace(absorbed, absorbing);
}

int SameFldValue(CGraficObjwDB* a, CGraficObjwDB* b, int16_t no)
{
    CKyxDbObj* db = a ? a->DB() : nullptr;
    if (!db || !b || no <= 0)
        return 1;
    if (db->FldIsNum(no, 0))
        return a->dGetFld(no) == b->dGetFld(no) ? 1 : 0;
    char ta[256] = {};
    char tb[256] = {};
    a->GetStr(no, ta);
    b->GetStr(no, tb);
    return strcasecmp(ta, tb) == 0 ? 1 : 0;
}

int SameFldRefValue(CGraficObjwDB* a, CGraficObjwDB* b, CFldRef& ref)
{
    CKyxDbObj* db = a ? a->DB() : nullptr;
    const int16_t no = db ? ref.GetFldNoInDB(db) : 0;
    return no <= 0 ? 1 : SameFldValue(a, b, no);
}

int MergeOrientation(CStrObj* a, CCoreGraficObj* k, CStrObj* b)
{
    if (EndsAt(b, k) && StartsAt(a, k))
        return 0;
    if (EndsAt(b, k) && EndsAt(a, k))
        return 1;
    if (StartsAt(b, k) && StartsAt(a, k))
        return 2;
    if (StartsAt(b, k) && EndsAt(a, k))
        return 3;
    InternalError("MergeOrientation: the node ends neither link", 0, __FILE__, __LINE__);
    return 0;
}

int MaxKniNo(CStrObj* link)
{
    int highest = BendCount(link);
    for (CKniObj* b : BendsOf(link))
        highest = std::max(highest, int(b->mKniNo));
    return highest;
}

int RenumberMergedKni(int o, int onA, int n, int a, int b)
{
    switch (o) {
    case 0:
        return onA ? n + b : 0;
    case 1:
        return onA ? a + b - n + 1 : 0;
    case 2:
        return onA ? a - n + 1 : n + a;
    case 3:
        return onA ? 0 : n + a;
    default:
        InternalError("RenumberMergedKni: orientation", o, __FILE__, __LINE__);
        return 0;
    }
}

double StrDirectionAtKno(CStrObj* link, CCoreGraficObj* k, int reverse)
{
    const std::vector<CWorldPoint> pts = RouteOf(link);
    if (pts.size() < 2)
        return 0;
    const size_t first = EndsAt(link, k) ? pts.size() - 2 : 0;
    StrPartGeom rec{};
    rec.mX1d = pts[first].x;
    rec.mY1d = pts[first].y;
    rec.mX2d = pts[first + 1].x;
    rec.mY2d = pts[first + 1].y;
    StrPartCalcGeom(&rec);
    const double rad = reverse ? std::atan2(-rec.mUx, -rec.mUy) : std::atan2(rec.mUx, rec.mUy);
    return rad * 1800 / 3.1415926 / 10;
}

int ReductGeometryAllows(float len, double dirA, double dirB, int subPass, const NetReductOptions& o)
{
    if (subPass == 2)
        return len <= o.ConnectedMaxDist ? 1 : 0;
    if (len <= o.IgnoreParmsBelowDist)
        return 1;
    return len < o.MaxDist && std::fabs(dirA - dirB) < o.MaxAngle ? 1 : 0;
}

int CheckReductGeometry(CStrObj* a, CCoreGraficObj* k, CStrObj* b, int subPass)
{
    CFldMap* map = FldMapOf(a);
    const float len = map ? a->GetFloat((*map)[CFldMap::kRorl]) : 0.0f;
    const int r = (StartsAt(a, k) && StartsAt(b, k)) || (EndsAt(a, k) && EndsAt(b, k)) ? 1 : 0;
    return ReductGeometryAllows(len, StrDirectionAtKno(a, k, 0), StrDirectionAtKno(b, k, r), subPass,
                                gNetReductOptions);
}

int MergeStrsAtKno(CStrObj* a, CKnoObj* k, CStrObj* b, CKyxObjArr* links, CKyxObjArr* bends)
{
    CCoreGraficObj* far = FarNode(a, k);
    const CWorldPoint farPos = StartsAt(a, k) ? *a->EndPos() : *a->StartPos();
    const CWorldPoint kPos = k->mPos;
    const int o = MergeOrientation(a, k, b);
    const int ma = MaxKniNo(a);
    const int mb = MaxKniNo(b);
    const bool kAtBStart = StartsAt(b, k);
    int provisional = kAtBStart ? BendCount(a) + 1 : 0;
    if (EndsAt(b, k))
        provisional = BendCount(b) + 1;
    const std::vector<CKniObj*> bendsA = BendsOf(a);
    const std::vector<CKniObj*> bendsB = BendsOf(b);
    const std::vector<CStrDepObj*> onA = OnPipe(links, a);

    TakeOverNode(k, far, a);

    CFldMap* map = FldMapOf(b);
    if (map) {
        CFldRef& rorl = (*map)[CFldMap::kRorl];
        b->SetDouble(rorl, a->dGetFld(rorl) + b->dGetFld(rorl));
    }
    if (links->MngrIndex() == LEIMNGR) {
        CFldRef load("STATICLOAD");
        b->SetDouble(load, a->dGetFld(load) + b->dGetFld(load));
    }
    MergeSwitch(a, b, kAtBStart);
    if (b->FlushRec() != 0)
        CurLogPrintf(LOG_ERROR, "%s %d: the merged record was not written.\n", b->TypeName(), int(b->ArrNo()));

    RenumberBends(b, bendsA, bendsB, o, ma, mb);
    for (CStrDepObj* dep : onA)
        if (dep->AttachToLei(b) != 0 || (dep->HasDB() && dep->FlushRec() != 0))
            CurLogPrintf(LOG_ERROR, "%s %d: could not be moved.\n", dep->TypeName(), int(dep->ArrNo()));
    if (far && far->Typ() == kPlainNodeCode)
        KeepElectricEndPos(b, kAtBStart, farPos);
    AddToIdChain(IdOf(a), IdOf(b));

    DeleteQuietly(a);
    if (IsBare(k))
        DeleteQuietly(k);

    int result = 1;
    if (gNetReductOptions.InsertKNI) {
        if (!bends || !OpenBendTable(bends) || !InsertBendAt(b, bends, kPos, provisional)) {
            ++sBendsNotMade;
            result = -1;
        }
    }
    if (auto* kni = dynamic_cast<CStrKniObj*>(b)) {
        kni->InvalidateKnis();
        kni->CalcKniRect();
    }
    for (CStrDepObj* dep : OnPipe(links, b))
        if (dynamic_cast<CInLineStrDepObj*>(dep))
            dep->Reconnect();
    ResetStrPartCache();
    LogRemoved(a, k);
    return result;
}

int DeleteDeadEnd(CKnoObj* k, CStrObj* p)
{
    CFldMap* map = FldMapOf(p);
    const float len = map ? p->GetFloat((*map)[CFldMap::kRorl]) : 0.0f;
    if (p->IsDeleted() || len == 0 || len > gNetReductOptions.DeadEndsLimit)
        return 0;
    CKyxObjArr* links = p->Manager();
    for (CStrDepObj* dep : OnPipe(links, p)) {
        if (dep->Typ() == kPipeConnectionCode)
            return 0;
        if (!gNetReductOptions.RemoveElementsOnDeadEndPipes && dynamic_cast<CInLineStrDepObj*>(dep))
            return 0;
    }
    CCoreGraficObj* far = FarNode(p, k);
    auto* farKno = dynamic_cast<CKnoObj*>(far);
    if (!farKno || far->Typ() != kPlainNodeCode)
        return 0;
    if (farKno->CountConnectedObjs(0, 1, 0, 0, 1, 0, 1, 0, 0, 0) <= 2)
        return 0;
    if (sConsNodes.count(k->ArrNo()) && farKno->CountConnectedObjs(0, 0, 1, 1, 0, 0, 0, 0, 0, 0) > 0)
        return 0;
    if (gKnoConList.IsBuilt())
        (void)gKnoConList.RemoveStr(k->ArrNo(), far->ArrNo(), p->ArrNo());
    DeleteQuietly(p);
    TakeOverNode(k, far, p);
    DeleteQuietly(k);
    LogRemoved(p, k);
    return 1;
}

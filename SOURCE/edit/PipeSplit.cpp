// Splitting a pipe at a node placed on it: the pipe ends at the node, a
// copy of it runs from the node to the old end node, and the length, the
// bends and the objects on the pipe are divided at the node.
#include "SOURCE/edit/NodeInsert.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/NodeRemove.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/ObjOptStatus.h"

#include <map>
#include <vector>

namespace {

constexpr const char* kSrc = "PipeSplit.cpp";
constexpr int kBendClass = 1010;

// The state of one split, noted before anything changes.
struct Split {
    CStrObj* pipe = nullptr;
    CStrObj* copy = nullptr;
    CKyxObjArr* links = nullptr;
    CMoveableObj* node = nullptr;
    CMoveableObj* endNode = nullptr;
    CWorldPoint nodePos;
    CWorldPoint endPos;
    double f = 0;   // the node's place along the pipe, 0 .. 1
    double len = 0; // the pipe's RORL
    int part = 0;
    // The place (percent of the old pipe) of every object lying on it.
    std::map<CStrDepObj*, float> onPipe;
};

// Keeps the bulk-change flag set for one call.
class BulkScope {
public:
    BulkScope() : mSaved(gBulkUpdate) { gBulkUpdate = 1; }
    ~BulkScope() { gBulkUpdate = mSaved; }
    BulkScope(const BulkScope&) = delete;
    BulkScope& operator=(const BulkScope&) = delete;

private:
    int mSaved;
};

bool HasColumn(CGraficObjwDB* obj, CFldRef& ref)
{
    return obj && obj->HasDB() && obj->DB()->HasFile() && ref.GetFldNoInDB(obj->DB()) > 0;
}

// The managers whose objects lie on links of the manager, in index order.

// A supply pipe between two supply nodes gives a supply node.
void SetSupply(Split& s)
{
    CFldRef supply("SUPPLY");
    auto* node = dynamic_cast<CGraficObjwDB*>(s.node);
    auto* start = dynamic_cast<CGraficObjwDB*>(s.pipe->StartKno());
    auto* end = dynamic_cast<CGraficObjwDB*>(s.pipe->EndKno());
    if (s.links->MngrIndex() != LEIMNGR || !HasColumn(node, supply) || !start || !end)
        return;
    node->SetLogical(supply, start->GetLogical(supply) && end->GetLogical(supply));
}

// Notes the places of the objects on the pipe while its geometry is still
// the old one. An empty entry is reported and left out; the split goes on.
void NoteOnPipe(Split& s)
{
    for (CKyxObjArr* arr : OnPipeMngrs(s.links)) {
        if (arr->Desc()->TypeCode() == kBendClass)
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n) {
            auto* dep = dynamic_cast<CStrDepObj*>(arr->GetObj(n));
            if (!dep) {
                InternalError("PTRCAST(CInLineStrDepObj, p)", arr->MngrIndex(), kSrc, __LINE__);
                continue;
            }
            if (dep->IsDeleted() || dep->Lei() != s.pipe)
                continue;
            auto* inLine = dynamic_cast<CInLineStrDepObj*>(dep);
            s.onPipe[dep] = inLine ? inLine->mOffset : s.pipe->NearestPosPercent(dep->mPos, nullptr, nullptr);
        }
    }
}

// The copy of the pipe from the node to the old end node, made by the link
// input mode of the pipe's type from the pipe as template.
int CreateCopy(Split& s)
{
    auto* mode = dynamic_cast<CStrInputMode*>(OpModeAt(s.links->MngrIndex()));
    auto* node = dynamic_cast<CKyxDrawObj*>(s.node);
    auto* endNode = dynamic_cast<CKyxDrawObj*>(s.endNode);
    if (!mode || !node || !endNode) {
        TraceMsg(0, "%s: no link input mode copies the split pipe\n", s.links->Name());
        return -1;
    }
    const int32_t before = s.links->Count();
    {
        BulkScope bulk;
        if (mode->CreateStr(node, endNode, nullptr, nullptr, s.pipe) != 0)
            return -1;
    }
    if (s.links->Count() <= before)
        return -1;
    UndoHighLight(0);
    s.copy = dynamic_cast<CStrObj*>(s.links->LastObj());
    return s.copy ? 0 : -1;
}

// The old pipe ends at the node; the copy starts at the node and ends
// where the old pipe ended.
int Reconnect(Split& s)
{
    if (s.pipe->mEnd.WriteRec(s.pipe, s.node, 1, 1) != 0)
        return -1;
    if (!gBulkUpdate)
        s.pipe->Draw(1, 0);
    s.copy->mStart.SetOwnPos(s.nodePos);
    s.copy->mEnd.SetOwnPos(s.endPos);
    if (s.copy->mStart.ReadWriteObjRec(s.copy, 1, 0, 0) != 0 || s.copy->mEnd.ReadWriteObjRec(s.copy, 1, 0, 1) != 0)
        return -1;
    s.pipe->mEnd.SetOwnPos(s.nodePos);
    return s.pipe->mEnd.ReadWriteObjRec(s.pipe, 1, 0, 1) != 0 ? -1 : 0;
}

// The bends in chain order: the first one near the node goes, those
// before the split part stay, the others move to the copy numbered from 1.
int DivideBends(Split& s, double tolerance)
{
    auto* kni = dynamic_cast<CStrKniObj*>(s.pipe);
    std::vector<CKniObj*> bends;
    for (CKniObj* b = kni ? kni->FirstKni() : nullptr; b; b = dynamic_cast<CKniObj*>(b->Next()))
        bends.push_back(b);
    int deleted = -1;
    for (int i = 0; i < int(bends.size()); ++i) {
        CKniObj* bend = bends[size_t(i)];
        if (deleted < 0 && bend->mPos.Dist(s.nodePos) <= tolerance) {
            deleted = i;
            if (bend->Delete() != 0)
                return -1;
            continue;
        }
        if (i < s.part) {
            // A bend that stays keeps its pipe, whose end is the node now.
            bend->UpdateRecFromLei(bend);
            if (bend->HasDB() && bend->FlushRec() != 0)
                return -1;
            continue;
        }
        const int no = i - s.part + 1 - (deleted >= s.part && deleted < i ? 1 : 0);
        if (bend->SetStr(s.copy, no, 0) != 0 || bend->FlushRec() != 0)
            return -1;
    }
    return 0;
}

// The objects on the old pipe before the node stay, the others move to
// the copy; each takes its place on its pipe anew.
int DivideOnPipe(Split& s)
{
    for (auto& [dep, percent] : s.onPipe) {
        CStrObj* target = percent < float(s.f * 100) ? s.pipe : s.copy;
        if (dep->AttachToLei(target) != 0)
            return -1;
        auto* inLine = dynamic_cast<CInLineStrDepObj*>(dep);
        if ((inLine && inLine->StoreOffset() != 0) || (dep->HasDB() && dep->FlushRec() != 0))
            return -1;
    }
    return 0;
}

// The pipe's new length, written, and the pipe read back and redrawn.
int SetLength(CStrObj* pipe, double len)
{
    CFldRef rorl("RORL");
    pipe->SetDouble(rorl, len);
    if (pipe->FlushRec() != 0)
        return -1;
    pipe->RecordChanged(0);
    ResetStrPartCache();
    return 0;
}

int Finish(Split& s, double tolerance)
{
    if (Reconnect(s) != 0)
        return -1;
    ResetStrPartCache();
    if (DivideBends(s, tolerance) != 0 || DivideOnPipe(s) != 0)
        return -1;
    (void)SetObjOptStatus(s.pipe, "T", 0);
    (void)SetObjOptStatus(s.copy, "T", 0);
    ResetStrPartCache();
    if (SetLength(s.pipe, s.len * s.f) != 0 || SetLength(s.copy, (1 - s.f) * s.len) != 0)
        return -1;
    if (auto* node = dynamic_cast<CKyxDrawObj*>(s.node))
        node->Draw(0, 0);
    EdiNewObjInput(s.links->MngrIndex());
    return 0;
}

} // namespace

int SplitLeiAtKno(CStrObj* pipe, CKyxObjArr* linkMngr, CMoveableObj* node, int part, double tolerance, int keepNode)
{
    if (!pipe || !linkMngr || !node || !NodePos(node)) {
        AssertFailed("pipe && linkMngr && node", kSrc, __LINE__);
        return -1;
    }
    Split s;
    s.pipe = pipe;
    s.links = linkMngr;
    s.node = node;
    s.part = part;
    s.nodePos = *NodePos(node);
    SetSupply(s);
    s.f = pipe->NearestPosPercent(s.nodePos, nullptr, nullptr) / 100.0;
    CFldRef rorl("RORL");
    s.len = pipe->dGetFld(rorl);
    s.endNode = dynamic_cast<CMoveableObj*>(pipe->EndKno());
    if (const CWorldPoint* end = pipe->EndPos(1))
        s.endPos = *end;
    else if (const CWorldPoint* at = pipe->EndPos(0))
        s.endPos = *at;
    NoteOnPipe(s);
    if (!s.endNode || CreateCopy(s) != 0) {
        if (keepNode) {
            CurLogPrintf(LOG_ERROR, "%s %d: the pipe could not be split.\n", pipe->TypeName(), int(pipe->ArrNo()));
            return -1;
        }
        CurLogPrintf(LOG_ERROR, "%s %d: the pipe could not be split; the new node is taken out again.\n",
                     pipe->TypeName(), int(pipe->ArrNo()));
        (void)RemoveNewNode(node);
        return -1;
    }
    if (!gBulkUpdate)
        s.copy->Draw(1, 0);
    if (Finish(s, tolerance) != 0) {
        CurLogPrintf(LOG_ERROR, "%s %d: the split was not completely written.\n", pipe->TypeName(),
                     int(pipe->ArrNo()));
        return -1;
    }
    return 0;
}

std::vector<CKyxObjArr*> OnPipeMngrs(CKyxObjArr* links)
{
    std::vector<CKyxObjArr*> out;
    const int own = links->MngrIndex();
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = gNetzMngr->Obj(uint16_t(i));
        CElementDesc* desc = arr ? arr->Desc() : nullptr;
        if (desc && desc->IsStrDep() && desc->HasParentMngr(own, 0, nullptr))
            out.push_back(arr);
    }
    return out;
}

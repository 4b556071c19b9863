// Pipe-dependent objects follow their pipe: text, visibility, selection,
// colour and pen, redrawing, dependencies, placing by mouse, deleting,
// restoring, pasting, and the detaching of house connections whose
// relations run in a circle.
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/elements/StrDepRelations.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>

namespace {

constexpr const char* kSrc = "KYXSDEPO";
constexpr int kTxtOnPipe = 793;
constexpr int kTxtNoPipe = 3539;
constexpr int kTxtCircular = 3839;
constexpr int kMaxDependDepth = 12;
constexpr int16_t kHydrantCode = 1032;

CKyxDrawObj* PipeOf(CStrDepObj* obj)
{
    return dynamic_cast<CKyxDrawObj*>(obj->Lei());
}

} // namespace

const char* CStrDepObj::ExtraText(char* out)
{
    CKyxDrawObj* pipe = PipeOf(this);
    if (!pipe) {
        std::snprintf(out, 256, "%s", GetStr1(kTxtNoPipe));
        return out;
    }
    char desc[512] = {};
    std::snprintf(out, 256, GetStr1(kTxtOnPipe), pipe->Describe(desc));
    return out;
}

int CStrDepObj::IsVisible() const
{
    if (ParentUnread())
        return 0;
    auto* self = const_cast<CStrDepObj*>(this);
    CKyxDrawObj* pipe = PipeOf(self);
    if (!pipe)
        return CStuffedPntObj::IsVisible();
    return CStuffedPntObj::IsVisible() && pipe->IsVisible() ? 1 : 0;
}

int CStrDepObj::IsInView()
{
    CKyxDrawObj* pipe = PipeOf(this);
    if (!pipe)
        return CStuffedPntObj::IsInView();
    SetShown(pipe->IsShown());
    if (IsShown())
        CStuffedPntObj::IsInView();
    return IsShown();
}

int CStrDepObj::Selected()
{
    if (mSelected & OBJSEL_SELECTED)
        return 1;
    CKyxDrawObj* pipe = PipeOf(this);
    return pipe && pipe->Selected() ? 1 : 0;
}

int CStrDepObj::UnDraw(int a, int b)
{
    if (gBulkUpdate)
        return 0;
    if (!LeiMngr()) {
        AssertFailed("Client() != NULL", kSrc, __LINE__);
        return CStuffedPntObj::UnDraw(a, b);
    }
    const int r = CStuffedPntObj::UnDraw(a, b);
    if (CKyxDrawObj* pipe = PipeOf(this)) {
        ResetStrPartCache();
        pipe->UnDraw(a, b);
    }
    return r;
}

CGraficObjwDB* CStrDepObj::ColorSource()
{
    auto* pipe = dynamic_cast<CGraficObjwDB*>(Lei());
    if (!pipe || mAttribs.ColorRow() != 0 || mAttribs.HasOwnColorValue())
        return nullptr;
    if (!pipe->IsActive() || (pipe->mLayerWord & LAYER_FIXEDCOLOR))
        return nullptr;
    return pipe;
}

int CStrDepObj::LineWidth()
{
    if (mAttribs.LineWidthCode() != 0)
        return CStuffedPntObj::LineWidth();
    CKyxDrawObj* pipe = PipeOf(this);
    if (!pipe) {
        AssertFailed("Client()", kSrc, __LINE__);
        return 0;
    }
    return pipe->LineWidth();
}

int CStrDepObj::DrawIfDetached(int erase)
{
    if (mLeiNo > 0 && Lei())
        return 0;
    DrawOpenEndIcon(mPos, erase);
    SharedStrPartGeom().mSymSize2 = int32_t(Typ() == kHydrantCode ? StrHydrantSymbolSize() : StrFittingSymbolSize());
    return 1;
}

int CStrDepObj::DrawLinkedClient(int erase, int flag)
{
    CKyxDrawObj* pipe = PipeOf(this);
    if (!pipe) {
        AssertFailed("Client() != NULL", kSrc, __LINE__);
        return -1;
    }
    ResetStrPartCache();
    return pipe->UnDraw(erase, flag);
}

int CStrDepObj::DrawClient(int erase, int flag)
{
    CKyxDrawObj* pipe = PipeOf(this);
    if (!pipe) {
        AssertFailed("Client() != NULL", kSrc, __LINE__);
        return -1;
    }
    ResetStrPartCache();
    return pipe->Draw(erase, flag);
}

int CStrDepObj::DependsOn(CKyxDrawObj* other, int depth)
{
    if (depth > kMaxDependDepth)
        return 0;
    CKyxDrawObj* pipe = PipeOf(this);
    if (!pipe || !other)
        return 0;
    if (other == pipe)
        return 1;
    return pipe->DependsOn(other, depth + 1);
}

void CStrDepObj::RecordChanged(int mode)
{
    const int32_t n = GetLeiNoFromRec(0, nullptr);
    if (n > 0 && n != mLeiNo && mode == 0) {
        CKyxObjArr* parent = LeiMngr();
        if (!parent)
            AssertFailed("GetParentManager()", kSrc, __LINE__);
        else if (auto* old = dynamic_cast<CKyxDrawObj*>(Lei()))
            old->Draw(1, 0);
        RemoveFromLei(0);
    }
    CStuffedPntObj::RecordChanged(mode);
}

int CStrDepObj::NewMouseDown(const CWorldPoint* pos)
{
    RemoveFromLei(0);
    if (SetLeiAtPos(pos) != 0) {
        const CElementDesc* desc = Manager() ? Manager()->Desc() : nullptr;
        CKyxObjArr* houseValves = gNetzMngr ? gNetzMngr->Obj(HPIPEVALVEMNGR) : nullptr;
        // A network that keeps house-pipe valves in a table of their own
        // takes no pipe valve on a house pipe.
        const bool ownValveTable = MngrIndex() == HYSMNGR && houseValves && houseValves->HasOwnTableFile();
        if (!desc || !desc->HasHausLeiParent() || ownValveTable || !Manager()->mParentArr2)
            return -1;
        mLeiArr = Manager()->mParentArr2;
        if (SetLeiAtPos(pos) != 0)
            return -1;
    }
    return CStuffedPntObj::NewMouseDown(pos);
}

int CStrDepObj::NewMouseMove(const CWorldPoint* pos)
{
    CStuffedPntObj::NewMouseMove(pos);
    if (InitNewRec() != 0)
        return -1;
    UpdateRecFromLei(this);
    if (StorePos(1) != 0)
        return -1;
    InsertInLei(0);
    return 0;
}

int CStrDepObj::Delete()
{
    CKyxDrawObj* pipe = PipeOf(this);
    const bool pipeShown = pipe && pipe->IsVisible();
    if (pipeShown)
        pipe->UnDraw(1, 0);
    // An object without a table leaves its manager when deleted: it leaves
    // the chain before.
    const bool leaves = !HasDB();
    if (leaves)
        RemoveFromLei(0);
    const int r = CStuffedPntObj::Delete();
    if (r == 0 && !leaves)
        RemoveFromLei(0);
    if (pipeShown)
        pipe->UnDraw(0, 0);
    return r;
}

int CStrDepObj::Restore()
{
    UnDraw(1, 0);
    CStuffedPntObj::Restore();
    InsertInLei(0);
    UnDraw(0, 0);
    return 0;
}

int CStrDepObj::LoadFromBuffer(const char* src, unsigned size)
{
    if (LoadRecFromBuffer(src, size) != 0)
        return -1;
    const int32_t n = GetLeiNoFromRec(1, nullptr);
    if (ParentUnread())
        return 0;
    CKyxObjArr* parent = LeiMngr();
    if (!parent) {
        AssertFailed("mngr = GetParentManager()", kSrc, __LINE__);
        return -1;
    }
    SetLeiNo(MapPasteArrNo(parent, n, 0));
    UpdateRecFromLei(this);
    ReadRec();
    return FlushRec() < 0 ? -1 : 0;
}

int CStrDepObj::DetachIfCircular()
{
    char text[512];
    if (!CheckCircularRelation(this, Lei(), text, sizeof text))
        return 0;
    RemoveFromLei(0);
    SetLeiNo(0);
    CurLogPrintf(LOG_ERROR, GetStr1(kTxtCircular), TypeName(), int(OwnNo()), text);
    return 1;
}

int DetachCircularDepObjs(int mngrIndex)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(mngrIndex)) : nullptr;
    if (!mngr || !mngr->DataInMem())
        return 0;
    constexpr int kSkipDeletedHidden = OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE;
    // Now that every table is read, the parents that were not loaded yet
    // are.
    CObjPtrCore walk;
    for (walk.Init(mngr, kSkipDeletedHidden); walk.mArrNo <= walk.mCount; walk.Next()) {
        auto* obj = AsStrDep(walk.Obj());
        if (obj && obj->ParentUnread() && obj->GoToRec() == 0)
            obj->ReadRec();
    }
    int detached = 0;
    for (walk.Init(mngr, kSkipDeletedHidden); walk.mArrNo <= walk.mCount; walk.Next())
        if (auto* con = dynamic_cast<CHConObj*>(walk.Obj()))
            detached += con->DetachIfCircular();
    return detached;
}

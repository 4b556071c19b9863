// The node managers' passes: the layer pass (which nodes may be shown),
// the size pass (in which display class each shown node is drawn) with
// their worker jobs, the visibility pass and the drawing of the nodes.
#include "SOURCE/elements/KnoMngrJobs.h"

#include "SOURCE/elements/ParentRelations.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/LocalIDIndex.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/DrawFlags.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXKMNGR";
constexpr int kPrintAssertLine = 625;
constexpr int kTxtLayerPass = 1353;
constexpr int kTxtSizePass = 1354;
constexpr int kStateMarkStyle = 12;
// Bits of the node type's view flags.
constexpr uint16_t kViewNormal = 1;
constexpr uint16_t kViewIsolated = 2;
constexpr uint16_t kViewHidden = 4;

// Divide over the threads, wait and merge into the job, no progress.
constexpr int kJobFlags = MT_DIVIDE | MT_WAIT | MT_SILENT;

CKnoObj* Kno(CKyxObjArr* mngr, int32_t n)
{
    return mngr ? dynamic_cast<CKnoObj*>(mngr->GetObj(n)) : nullptr;
}

// A link end as a node that counts for the passes: a bar is left out.
CKnoObj* EndNode(CCoreGraficObj* obj)
{
    auto* kno = dynamic_cast<CKnoObj*>(obj);
    return kno && !kno->IsBar() ? kno : nullptr;
}

uint16_t ViewFlags(const CKyxObjArr* mngr)
{
    return mngr && mngr->Desc() ? mngr->Desc()->ViewFlags() : 0;
}

// The link managers whose links end at the nodes of knoMngr.
std::vector<int16_t> LinkMngrs(const CKyxObjArr* knoMngr)
{
    std::vector<int16_t> out;
    if (!gNetzMngr || !knoMngr)
        return out;
    for (int i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = gNetzMngr->mObjects[size_t(i)];
        if (!arr || !arr->Desc() || !arr->Desc()->IsStrek() || arr->Count() == 0)
            continue;
        if (arr->Desc()->HasParentMngr(knoMngr->MngrIndex(), 1, nullptr))
            out.push_back(int16_t(i));
    }
    return out;
}

// The slice of a job, clipped to the manager's objects.
struct Slice {
    int32_t first;
    int32_t last;
};
Slice SliceOf(const CZOLVEXDividedGrafObjThread& job, const CKyxObjArr* mngr)
{
    return {std::max(job.mFirst, 1), mngr ? std::min(job.mLast, mngr->mCount) : 0};
}

// The end nodes of one link get the linked bit; shown and active as the
// link and the view flags ask.
void MarkLinkEndKnoEbenen(CStrObj* link, int hiddenConnect, int normalNodes)
{
    CKnoObj* ends[2] = {dynamic_cast<CKnoObj*>(link->StartKno()), dynamic_cast<CKnoObj*>(link->EndKno())};
    const bool active = link->IsActive() != 0;
    const bool hiddenLink = !active && !link->IsInactive();
    uint32_t bits = KNOSTATE_LINKED;
    if ((active && normalNodes) || (hiddenLink && hiddenConnect))
        bits |= KNOSTATE_SHOWN | KNOSTATE_ACTIVE;
    for (CKnoObj* kno : ends)
        if (kno)
            kno->SetStateBits(bits);
}

} // namespace

void NormalizeFloatRect(float* rect)
{
    if (rect[0] > rect[1])
        std::swap(rect[0], rect[1]);
    if (rect[2] > rect[3])
        std::swap(rect[2], rect[3]);
}

int64_t LocalIDIndexBytes(const CLocalIDIndex& index)
{
    constexpr int64_t kEntryBytes = 32;
    return int64_t(index.Count()) * kEntryBytes + index.LongIDBytes();
}

void RunKnoJob(CZOLVEXDividedGrafObjThread& job)
{
    gMultiThreader.Execute(&job, kJobFlags, &job);
}

CReSetKnoEbenenThread::CReSetKnoEbenenThread(CKyxObjArr* knoMngr)
    : CZOLVEXDividedGrafObjThread(int16_t(knoMngr->MngrIndex())), mKnoMngr(knoMngr)
{
}

void CReSetKnoEbenenThread::Run()
{
    const Slice s = SliceOf(*this, mKnoMngr);
    for (int32_t n = s.first; n <= s.last; ++n)
        if (CKnoObj* kno = Kno(mKnoMngr, n))
            kno->ClearStateBits(KNOSTATE_SHOWN | KNOSTATE_LINKED | KNOSTATE_ACTIVE);
}

CSetKnoEbenenThread::CSetKnoEbenenThread(int16_t linkMngr, CKyxObjArr* knoMngr)
    : CZOLVEXDividedGrafObjThread(linkMngr), mKnoMngr(knoMngr)
{
}

void CSetKnoEbenenThread::Run()
{
    CKyxObjArr* links = gNetzMngr ? gNetzMngr->Obj(uint16_t(mMngrIndex)) : nullptr;
    const uint16_t flags = ViewFlags(mKnoMngr);
    const Slice s = SliceOf(*this, links);
    for (int32_t n = s.first; n <= s.last; ++n) {
        auto* link = dynamic_cast<CStrObj*>(links->GetObj(n));
        if (link && !link->IsDeleted())
            MarkLinkEndKnoEbenen(link, flags & kViewHidden, flags & kViewNormal);
    }
}

void CKnoArr::SetKnoEbenen()
{
    uint16_t* flags = mDesc ? mDesc->ViewFlagsRef() : nullptr;
    if (!flags)
        return;
    *flags = uint16_t((gOptnGraf.ShowNormalNodes ? kViewNormal : 0) |
                      (gOptnGraf.ShowIsolatedNodes ? kViewIsolated : 0) |
                      (gOptnGraf.ShowNodesHiddenConnect ? kViewHidden : 0));
    StatusBarTextId(0, kTxtLayerPass);
    if (mCount == 0)
        return;
    if (ViewFlagsOff()) {
        for (int32_t n = 1; n <= mCount; ++n)
            if (CKnoObj* kno = Kno(this, n)) {
                kno->SetStateBits(KNOSTATE_ACTIVE);
                kno->ClearStateBits(KNOSTATE_SHOWN);
            }
        return;
    }
    CReSetKnoEbenenThread reset(this);
    RunKnoJob(reset);
    for (int16_t linkMngr : LinkMngrs(this)) {
        CSetKnoEbenenThread job(linkMngr, this);
        RunKnoJob(job);
    }
    if (*flags & kViewIsolated)
        for (int32_t n = 1; n <= mCount; ++n)
            if (CKnoObj* kno = Kno(this, n); kno && !kno->HasState(KNOSTATE_LINKED))
                kno->SetStateBits(KNOSTATE_SHOWN | KNOSTATE_ACTIVE);
}

CReSetKnoSizeThread::CReSetKnoSizeThread(CKyxObjArr* knoMngr)
    : CZOLVEXDividedGrafObjThread(int16_t(knoMngr->MngrIndex())), mKnoMngr(knoMngr)
{
}

void CReSetKnoSizeThread::Run()
{
    const bool house = mKnoMngr->MngrIndex() == HKNOMNGR;
    const double halfW = (gOptnGraf.FachData ? (house ? gSize.HKnoTextW : gSize.KnoTextW) : gSize.KnoSymW) / 2.0;
    const double halfH = (gOptnGraf.FachData ? (house ? gSize.HKnoTextH : gSize.KnoTextH) : gSize.KnoSymH) / 2.0;
    const bool paper = gModes.OutDev != 1 || gModes.OptnPreview;
    DblRect area;
    gApplWin.WinRect.GetDblRect(&area);
    if (paper) {
        DblRect sheet;
        gApplWin.SheetRect.GetDblRect(&sheet);
        area = sheet;
    }
    double left = std::min(area.x1, area.x2) - halfW;
    double right = std::max(area.x1, area.x2) + halfW;
    double bottom = std::min(area.y1, area.y2) - halfH;
    double top = std::max(area.y1, area.y2) + halfH;
    if (!paper) {
        left = DevInt(left);
        right = DevInt(right);
        bottom = DevInt(bottom);
        top = DevInt(top);
    }
    const Slice s = SliceOf(*this, mKnoMngr);
    for (int32_t n = s.first; n <= s.last; ++n) {
        CKnoObj* kno = Kno(mKnoMngr, n);
        if (!kno)
            continue;
        int shown = 0;
        if (kno->IsBar()) {
            shown = kno->IsInView();
        } else if (kno->HasState(KNOSTATE_SHOWN) && !kno->IsDeleted()) {
            const double x = paper ? kno->mPos.x : double(kno->mPos.IntX());
            const double y = paper ? kno->mPos.y : double(kno->mPos.IntY());
            shown = x >= left && x <= right && y >= bottom && y <= top ? 1 : 0;
        }
        kno->SetShown(shown);
        kno->SetDisplayClass(shown ? kno->SizeClass() : 0);
    }
}

CSetKnoSizeFromStrThread::CSetKnoSizeFromStrThread(int16_t linkMngr, CKyxObjArr* knoMngr)
    : CZOLVEXDividedGrafObjThread(linkMngr), mKnoMngr(knoMngr)
{
}

void CSetKnoSizeFromStrThread::Merge(CZOLVEXThread* target)
{
    auto* t = dynamic_cast<CSetKnoSizeFromStrThread*>(target);
    if (!t || t == this)
        return;
    t->mFitsFach |= mFitsFach;
    t->mFitsStnd |= mFitsStnd;
    t->mTooShort |= mTooShort;
    t->mFitsMini |= mFitsMini;
}

namespace {

// The rooms of the size pass in view units.
struct KnoRooms {
    float minExtent;
    float sx, sy; // standard node
    float fx, fy; // technical-data box
    float mx, my; // mini node
    int w;        // symbol nodes
};

KnoRooms RoomsFor(const CKyxObjArr* knoMngr)
{
    const bool house = knoMngr->MngrIndex() == HKNOMNGR;
    const float unit = gNetzMngr && gNetzMngr->mLengthInMetres ? 1.0f : 0.001f;
    const float arrow = float(gSize.Arrow) / 2.0f;
    KnoRooms r{};
    r.minExtent = 0.01f * unit * float(gWorldView.Scalx);
    r.sx = float(gSize.KnoSymW) + arrow;
    r.sy = float(gSize.KnoSymH) + arrow;
    r.fx = float(house ? gSize.HKnoTextW : gSize.KnoTextW) + arrow;
    r.fy = float(house ? gSize.HKnoTextH : gSize.KnoTextH) + arrow;
    r.mx = float(gSize.MiniKnoX);
    r.my = float(gSize.MiniKnoY);
    r.w = gSize.SonderKno;
    return r;
}

bool Fits(float dx, float dy, float w, float h)
{
    return dx >= w || dy >= h;
}

void Lower(CKnoObj* kno, int c)
{
    if (kno && !kno->HasState(KNOSTATE_SYMBOL100))
        kno->LowerDisplayClass(c);
}

void Raise(CKnoObj* kno, int c)
{
    if (kno && !kno->HasState(KNOSTATE_SYMBOL100))
        kno->SetDisplayClass(c);
}

int IsSymbolNode(const CKnoObj* kno)
{
    return kno && kno->SymbolCode() >= 1 && kno->SymbolCode() <= 8 ? 1 : 0;
}

} // namespace

void CSetKnoSizeFromStrThread::Run()
{
    CKyxObjArr* links = gNetzMngr ? gNetzMngr->Obj(uint16_t(mMngrIndex)) : nullptr;
    const KnoRooms r = RoomsFor(mKnoMngr);
    const Slice s = SliceOf(*this, links);
    for (int32_t n = s.first; n <= s.last; ++n) {
        auto* link = dynamic_cast<CStrObj*>(links->GetObj(n));
        if (!link || link->IsDeleted())
            continue;
        CKnoObj* a = EndNode(link->StartKno());
        CKnoObj* b = EndNode(link->EndKno());
        if ((!a || !a->IsShown()) && (!b || !b->IsShown()))
            continue;
        if (!link->IsVisible())
            continue;
        const CWorldPoint* pa = link->StartPos();
        const CWorldPoint* pb = link->EndPos();
        if (!pa || !pb)
            continue;
        const float dx = std::fabs(float(pa->x) - float(pb->x));
        const float dy = std::fabs(float(pa->y) - float(pb->y));
        if (dx < r.minExtent && dy < r.minExtent)
            continue;
        if (gOptnGraf.FachData && gOptnGraf.FachNodes && Fits(dx, dy, r.fx, r.fy)) {
            mFitsFach = 1;
        } else if (gOptnGraf.StndNodes && Fits(dx, dy, r.sx, r.sy)) {
            mFitsStnd = 1;
            if (gOptnGraf.FachData) {
                Lower(a, 3);
                Lower(b, 3);
            }
        } else if (gOptnGraf.MiniKno && (gOptnGraf.ForceMiniNodes || Fits(dx, dy, r.mx, r.my))) {
            Lower(a, 2);
            Lower(b, 2);
            mFitsMini = 1;
        } else {
            Raise(a, 0);
            Raise(b, 0);
            mTooShort = 1;
            if (!gOptnGraf.IndivSize)
                return;
            if (!gOptnGraf.NewSymbols || (!IsSymbolNode(a) && !IsSymbolNode(b)))
                continue;
            if (a && b && a->SymbolCode() && b->SymbolCode() && !a->IsSpecial() && !b->IsSpecial()) {
                if (dx >= float(r.w) || dy >= float(r.w)) {
                    Raise(a, 3);
                    Raise(b, 3);
                }
                continue;
            }
            if (dx >= float(r.w / 2) || dy >= float(r.w / 2))
                for (CKnoObj* kno : {a, b})
                    if (kno && kno->SymbolCode() && !kno->IsSpecial()) {
                        Raise(kno, 3);
                        mFitsStnd = 1;
                    }
        }
    }
}

CSetAllKnoSizeThread::CSetAllKnoSizeThread(CKyxObjArr* knoMngr, int32_t maxClass)
    : CZOLVEXDividedGrafObjThread(int16_t(knoMngr->MngrIndex())), mKnoMngr(knoMngr), mMaxClass(maxClass)
{
}

void CSetAllKnoSizeThread::Run()
{
    const Slice s = SliceOf(*this, mKnoMngr);
    for (int32_t n = s.first; n <= s.last; ++n) {
        CKnoObj* kno = Kno(mKnoMngr, n);
        if (!kno || kno->IsSpecial() || !kno->IsShown() || kno->HasState(KNOSTATE_SYMBOL100) || kno->IsBar())
            continue;
        kno->SetDisplayClass(std::min(int(mMaxClass), kno->SizeClass()));
    }
}

CGetTotalUnDrawBoundRectThread::CGetTotalUnDrawBoundRectThread(int16_t mngr, CKyxDrawObj* target)
    : CZOLVEXDividedGrafObjThread(mngr), mTarget(target)
{
    mRect.SetEmpty();
}

void CGetTotalUnDrawBoundRectThread::Run()
{
    constexpr int kMargin = 5;
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(mMngrIndex)) : nullptr;
    const Slice s = SliceOf(*this, mngr);
    for (int32_t n = s.first; n <= s.last; ++n) {
        auto* obj = dynamic_cast<CKyxDrawObj*>(mngr->GetObj(n));
        if (!obj || obj == mTarget || !obj->IsShown())
            continue;
        if (!obj->DependsOn(mTarget, 0) && !(mTarget && mTarget->DependsOn(obj, 0)))
            continue;
        float r[4];
        obj->RedrawRect(r);
        const FloatRect area{std::min(r[0], r[2]) - kMargin * gSize.UnitX, std::min(r[1], r[3]) - kMargin * gSize.UnitY,
                             std::max(r[0], r[2]) + kMargin * gSize.UnitX, std::max(r[1], r[3]) + kMargin * gSize.UnitY};
        mRect.IncludeFloatRect(area);
        mFound = 1;
    }
    // Links also need the room of their value texts.
    if (mFound)
        AddDataBoxSpace(mMngrIndex, mRect);
}

void CGetTotalUnDrawBoundRectThread::Merge(CZOLVEXThread* target)
{
    auto* t = dynamic_cast<CGetTotalUnDrawBoundRectThread*>(target);
    if (!t || t == this || !mFound)
        return;
    if (t->mFound)
        t->mRect.Union(mRect);
    else
        t->mRect = mRect;
    t->mFound = 1;
}

void CKnoArr::SetKnotenSizes()
{
    const double start = GetLocalTimeMs();
    StatusBarTextId(0, kTxtSizePass);
    if (gModes.OutDev != 1)
        AssertFailed("Didn\xB4t mean to set KnoSizes on Print...", kSrc, kPrintAssertLine);
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    const bool nodeMngr = mMngrIndex == KNOMNGR;
    if (ViewFlagsOff()) {
        for (int32_t n = 1; n <= mCount; ++n)
            if (CKnoObj* kno = Kno(this, n)) {
                kno->SetShown(0);
                kno->SetDisplayClass(0);
            }
        if (nodeMngr && data)
            data->mKnoDisplayClass = 0;
        return;
    }
    if (mCount == 0)
        return;
    CReSetKnoSizeThread reset(this);
    RunKnoJob(reset);
    CSetKnoSizeFromStrThread collector(int16_t(LEIMNGR), this);
    for (int16_t linkMngr : LinkMngrs(this)) {
        CSetKnoSizeFromStrThread job(linkMngr, this);
        RunKnoJob(job);
        job.Merge(&collector);
    }
    if (nodeMngr && data) {
        const int flags = collector.mFitsFach + collector.mFitsStnd + collector.mTooShort + collector.mFitsMini;
        data->mKnoDisplayClass = flags >= 2 ? 4 : collector.mTooShort ? 0 : 3;
    }
    if (!gOptnGraf.IndivSize) {
        int c = 3;
        if (collector.mTooShort)
            c = 0;
        else if (collector.mFitsMini)
            c = 2;
        else if (gOptnGraf.FachData && !collector.mFitsStnd)
            c = 5;
        if (nodeMngr && data)
            data->mKnoDisplayClass = c == 5 ? 3 : c;
        CSetAllKnoSizeThread all(this, c);
        RunKnoJob(all);
    }
    TraceMsg(1, "SetKnotenSizes: %lf Millisekunden;\n", GetLocalTimeMs() - start);
}

void CKnoArr::SetVisibles(int first, int last)
{
    if (mCount == 0)
        return;
    if (first == 0 && last == 0) {
        ResetVisibleCount();
        first = 1;
        last = mCount;
    }
    const int hidden = IsMngrScaleHidden(mMngrIndex);
    for (int32_t n = first; n <= last; ++n) {
        CKnoObj* kno = Kno(this, n);
        if (!kno)
            continue;
        if (hidden)
            kno->SetShown(0);
        else if (kno->IsInView() && kno->HasDrawing())
            AddVisible();
    }
}

void CKnoArr::DrawAll(int markMode)
{
    const int dragState = IsScreenDragState();
    const int marks = gStyleMngr.HasStyleKind(mMngrIndex, kStateMarkStyle, 0);
    const double start = GetLocalTimeMs();
    if (mCount == 0 || !DataInMem())
        return;
    if ((VisibleCount() == 0 || ViewFlagsOff()) && !marks)
        return;
    int32_t last = mCount;
    if (HasDB() && mDB && mDB->HasFile())
        last = std::min(last, mDB->RecCount());
    for (int32_t n = 1; n <= last; ++n) {
        CKnoObj* kno = Kno(this, n);
        if (!kno)
            continue;
        if (!kno->IsShown() || !kno->HasDrawing()) {
            if (marks)
                DrawKnoAlarmMark(markMode, kno);
            continue;
        }
        if (DrawKnoAlarmMark(markMode, kno) != 0)
            continue;
        kno->SetupDrawTools();
        kno->DrawShape(0);
        const CDrawAttribs* attribs = kno->DrawAttribs();
        if ((markMode == 0 || markMode == 1) && kno->DisplayClass() >= 2 && attribs && (attribs->mWord[0] & 0x6u))
            DrawKnoAlarmMark(markMode, kno);
        if (dragState && kno->Selected())
            kno->MarkSelected();
    }
    if (gTraceLevel > 0)
        TraceMsg(2, "%5ld/%5ld%12s::DrawAll (DrawSel = %d): %lf Millisekunden;\n", long(VisibleCount()), long(mCount),
                 Name(), dragState, GetLocalTimeMs() - start);
}

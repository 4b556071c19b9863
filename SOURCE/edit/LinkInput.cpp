// Entering a link between two nodes with the mouse: the press searches the
// start or end object (in house networks house connections, meters and
// houses before nodes), moves draw the rubber line with its length, and
// the release chooses the start node or makes the link at the end node. A
// release on a link first lets a node be inserted there, so that a link
// can end on a pipe.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/draw/RubberStroke.h"
#include "SOURCE/draw/XorShapes.h"
#include "SOURCE/edit/InputAnchor.h"
#include "SOURCE/edit/LinkInput.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elements/RelatedMngr.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/StatusBar.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kNodeClass = 1001;
constexpr int kTxtNotANode = 1694;
constexpr int kTxtSameNode = 1696;
constexpr int kTxtStartNode = 720;
constexpr int kTxtEndNode = 722;
constexpr int kTxtLinkStart = 1840;
constexpr int kTxtLinkEnd = 1841;
constexpr int kTxtConnectionOnPipe = 2657;
constexpr int kHouseConnectionMode = 35;
constexpr int kNodeInsertMode = 133;
constexpr int kCouplingMode = 131;
constexpr int kHouseCouplingMode = 158;

CKyxObjArr* MngrAt(int index)
{
    if (index <= 0 || !gNetzMngr || index >= int(gNetzMngr->mObjects.size()))
        return nullptr;
    return gNetzMngr->mObjects[size_t(index)];
}

CInputMode* InputModeAt(int no)
{
    return dynamic_cast<CInputMode*>(OpModeAt(no));
}

bool IsBusNode(CKyxDrawObj* obj)
{
    auto* node = dynamic_cast<CKnoObj*>(obj);
    return node && node->IsBar();
}

// The topmost object of the manager at the point, or null.
CKyxDrawObj* HitIn(int mngrIndex, const CWorldPoint& pnt)
{
    CKyxObjArr* mngr = MngrAt(mngrIndex);
    if (!mngr || mngr->Count() < 1)
        return nullptr;
    return dynamic_cast<CKyxDrawObj*>(mngr->SearchByPosition(&pnt, -1, 0, -1));
}

// In house networks a house pipe starts or ends at a house connection, a
// meter, a house or a node, searched in that order.
CKyxDrawObj* HouseEndAt(const CWorldPoint& pnt)
{
    for (int mngr : {int(PIPECONMNGR), int(METERMNGR), int(HAUMNGR), int(KNOMNGR)})
        if (CKyxDrawObj* hit = HitIn(mngr, pnt))
            return hit;
    return nullptr;
}

// Switches the bends of the pipe and house-pipe modes off while a helper
// mode may make a second pipe of a split.
void SetNoBendsOfPipeModes(int flag)
{
    for (int no : {int(LEIMNGR), int(HLEIMNGR)})
        if (auto* mode = dynamic_cast<CStrInputMode*>(OpModeAt(no)))
            mode->SetNoBends(flag);
}

} // namespace

CKyxDrawObj* CStrInputMode::StartKnoObj() const
{
    CKyxObjArr* mngr = mLastKnoNo > 0 ? MngrAt(mLastKnoMngr) : nullptr;
    if (!mngr || mLastKnoNo > mngr->Count())
        return nullptr;
    return dynamic_cast<CKyxDrawObj*>(mngr->GetObj(mLastKnoNo));
}

int CStrInputMode::MouseDown(const CWorldPoint& pnt, EVENT* ev)
{
    if (mMngr == HKNOMNGR || mMngr == HLEIMNGR) {
        CKyxDrawObj* hit = HouseEndAt(pnt);
        const bool isStart = hit && hit->ArrNo() == mLastKnoNo && hit->MngrIndex() == int(mLastKnoMngr);
        if (hit && !isStart) {
            mFoundObj = hit;
            hit->HighLight();
            LockForDrag();
            mHighlighted = 1;
            return 0;
        }
    }
    return CKnoSearchInputMode::MouseDown(pnt, ev);
}

int CStrInputMode::MouseMove(const CWorldPoint& pnt, EVENT* ev)
{
    if (mLastKnoNo) {
        CWorldPoint p = pnt;
        if (IsBusNode(mFoundObj) && gOptnGraf.Grid)
            p.SnapToGrid();
        DrawRubberStrokeInGrafWin(gLastInputPnt.X, gLastInputPnt.Y, p.IntX(), p.IntY(), RubberColorIdx());
        CKyxDrawObj* start = mFoundObj ? StartKnoObj() : nullptr;
        auto* free = dynamic_cast<CFreeMoveObj*>(start);
        CWorldPoint from;
        if (free && free->Pos())
            from = *free->Pos();
        else
            from.SetDev(gLastInputPnt.X, gLastInputPnt.Y);
        ShowMeasuredLength(WorldDist(from, p));
    }
    return CSearchObjMode::MouseMove(pnt, ev);
}

int CStrInputMode::MakeTargetAt(const CWorldPoint& pnt, EVENT* ev)
{
    if (mMngr == HLEIMNGR && !(mFoundObj && mHighlighted))
        if (CKyxDrawObj* pipe = HitIn(LEIMNGR, pnt)) {
            char desc[512] = {};
            char format[512] = {};
            LoadResString(kTxtConnectionOnPipe, format, sizeof format);
            CInputMode* connections = InputModeAt(kHouseConnectionMode);
            if (AskOkCancel(format, pipe->Describe(desc)) == 1 && connections &&
                connections->InsertAt(pnt, ev) == 0)
                MouseDown(pnt, ev);
        }
    if (mFoundObj && mHighlighted)
        return 0;
    // Pipes and house pipes split their own kind; other links the links
    // their type is related to.
    CKyxObjArr* links = mMngr == LEIMNGR || mMngr == HLEIMNGR ? Mngr() : RelatedMngrByClass(Mngr(), 1002, 1);
    CInputMode* insert = InputModeAt(kNodeInsertMode);
    if (links && insert && HitIn(links->MngrIndex(), pnt) && insert->InsertAt(pnt, ev) == 0)
        MouseDown(pnt, ev);
    return 0;
}

int CStrInputMode::MouseUp(const CWorldPoint& pnt, EVENT* ev)
{
    if (!(mFoundObj && mHighlighted)) {
        SetNoBendsOfPipeModes(1);
        MakeTargetAt(pnt, ev);
        SetNoBendsOfPipeModes(0);
    }
    const bool target = mFoundObj && mHighlighted;
    if (mHighlighted)
        UndoHighLight(0);
    mHighlighted = 0;
    EraseRubberStroke();
    if (!target) {
        if (mFoundObj && mLastKnoNo && mFoundObj == StartKnoObj())
            MessageDlogTxt(kTxtSameNode);
        else if (!mFoundObj)
            StatusBarTextId(1, kTxtNotANode);
        mLastKnoNo = 0;
        mFoundObj = nullptr;
        return -1;
    }
    if (mLastKnoNo) {
        CKyxDrawObj* start = StartKnoObj();
        CKyxDrawObj* end = mFoundObj;
        mLastKnoNo = 0;
        const CWorldPoint workPnt = mWorkPnt;
        (void)CreateStr(start, end, &workPnt, &pnt, nullptr); // a refusal has said why
        mFoundObj = nullptr;
        StatusText1();
        return 0;
    }
    mLastKnoNo = mFoundObj->ArrNo();
    mLastKnoMngr = uint16_t(mFoundObj->MngrIndex());
    mWorkPnt = pnt;
    if (IsBusNode(mFoundObj)) {
        if (gOptnGraf.Grid)
            mWorkPnt.SnapToGrid();
        SetLastInputPnt(mWorkPnt.IntX(), mWorkPnt.IntY());
    } else if (auto* free = dynamic_cast<CFreeMoveObj*>(mFoundObj); free && free->Pos()) {
        SetLastInputPnt(free->Pos()->IntX(), free->Pos()->IntY());
    } else {
        SetLastInputPnt(pnt.IntX(), pnt.IntY());
    }
    mFoundObj = nullptr;
    StatusText2();
    return 0;
}

char* CStrInputMode::StatusText(char* buffer, size_t length)
{
    CKyxObjArr* mngr = Mngr();
    const char* type = mngr ? mngr->Name() : "";
    char format[256] = {};
    CKyxDrawObj* start = StartKnoObj();
    if (!start || (mFoundObj && !mHighlighted)) {
        if (mStatusTextId)
            return LoadResString(mStatusTextId, buffer, length);
        LoadResString(kTxtLinkStart, format, sizeof format);
        std::snprintf(buffer, length, format, type);
        return buffer;
    }
    if (mStatusTextId) {
        LoadResString(mStatusTextId, buffer, length);
    } else {
        LoadResString(kTxtLinkEnd, format, sizeof format);
        std::snprintf(buffer, length, format, type);
    }
    char desc[512] = {};
    char part[768] = {};
    LoadResString(kTxtStartNode, format, sizeof format);
    std::snprintf(part, sizeof part, format, start->Describe(desc));
    std::strncat(buffer, part, length - std::strlen(buffer) - 1);
    const bool chain = mModeNo == kCouplingMode || mModeNo == kHouseCouplingMode;
    auto* node = dynamic_cast<CGraficObjwDB*>(mFoundObj);
    if (node && mHighlighted && mFoundObj->Manager() && mFoundObj->Manager()->Typ() == kNodeClass &&
        (!chain || mButton == 2)) {
        char label[128] = {};
        char name[256] = {};
        LoadResString(kTxtEndNode, label, sizeof label);
        std::snprintf(part, sizeof part, "; %s %s", label, node->GetName(name));
        std::strncat(buffer, part, length - std::strlen(buffer) - 1);
    }
    return buffer;
}

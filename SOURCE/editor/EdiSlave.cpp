// The linked node editor: an editor of links or node-dependent elements
// keeps the node editor on the node of its current element.
#include "SOURCE/editor/EdiSlave.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"

namespace {
constexpr uint16_t kNodeCode = 1001;
constexpr uint16_t kConsumerCode = 1005;
constexpr uint16_t kTankCode = 1006;
constexpr uint16_t kHouseCode = 1008;
constexpr int kTxtNotLinkable = 1615;
constexpr int kTxtNoNodeEditor = 1616;
constexpr int kTxtNotInMemory = 1617;
constexpr int kTxtStartNode = 217;
constexpr int kTxtCancel = 214;
constexpr int kTxtEndNode = 219;
constexpr int kTxtWhichNode = 1305;
constexpr int kCancelAnswer = 1;

uint16_t TypeCode(int type)
{
    const CKyxObjArr* mngr = EdiMngrOf(type);
    return mngr ? mngr->Typ() : 0;
}

// The window still belongs to the sub-window manager: compared by address
// only, a closed window is never touched.
bool IsLiveEdiWin(const CEdiWin* win)
{
    for (int i = 0; i < gSubWinMgr.WinCount(); ++i)
        if (gSubWinMgr.At(i) == win)
            return true;
    return false;
}

// The node the slave follows for obj of the element type code: null when
// the object has none; *unknown for an object that follows no node.
CCoreGraficObj* NodeOf(CCoreGraficObj* obj, uint16_t code, bool isLink, int side, bool* unknown)
{
    *unknown = false;
    if (code == kConsumerCode || code == kTankCode)
        if (auto* dep = dynamic_cast<CKnoDependentObj*>(obj))
            return dep->Kno();
    if (code == kHouseCode)
        if (auto* house = dynamic_cast<CKnoRelatetdObj*>(obj))
            return house->RelatedKno();
    if (isLink)
        if (auto* link = dynamic_cast<CStrObj*>(obj))
            return side == 0 ? link->StartKno() : link->EndKno();
    *unknown = true;
    return nullptr;
}
} // namespace

CCoreGraficObj* CEdiWin::CurObj()
{
    if (!mView || !gNetzMngr || mView->mCurLine < 0 || mView->mCurLine >= mView->RecLineCount())
        return nullptr;
    return gNetzMngr->ObjAt(uint16_t(ObjType()), mView->LineToRecNo(mView->mCurLine));
}

int CEdiWin::SetSlave(CEdiWin* win, int side)
{
    if (!win) {
        AssertFailed("Slave", __FILE__, __LINE__);
        return -1;
    }
    mSlave = win;
    mSlaveLink = side;
    UpdateSlave();
    return 0;
}

void CEdiWin::UpdateSlave()
{
    // The network's handle lock has nothing to hold in this build.
    SyncSlaveWin();
}

void CEdiWin::SyncSlaveWin()
{
    if (!mSlave)
        return;
    if (!IsLiveEdiWin(mSlave) || mSlave->mWin == NULL_WIN || TypeCode(mSlave->ObjType()) != kNodeCode) {
        mSlave = nullptr;
        return;
    }
    if (!mView || mView->mCurLine < 0 || mView->mCurLine >= mView->RecLineCount())
        return;
    CCoreGraficObj* obj = CurObj();
    if (!obj) {
        AssertFailed("theObj", __FILE__, __LINE__);
        return;
    }
    CKyxObjArr* mngr = EdiMngrOf(ObjType());
    bool unknown = false;
    CCoreGraficObj* node = NodeOf(obj, TypeCode(ObjType()), mngr && mngr->IsStrek(), mSlaveLink, &unknown);
    if (unknown) {
        AssertFailed("0", __FILE__, __LINE__);
        return;
    }
    if (!node || node->ArrNo() <= 0 || !mSlave->mView)
        return;
    const int32_t line = mSlave->mView->RecNoToLine(node->ArrNo() - 1);
    if (line == -1)
        return;
    mSlave->SetCurCell(line, 0, 0);
    (void)mSlave->ScrollToCurCell();
}

int LinkNodeEdiWin()
{
    CEdiWin* master = GetCurEdiWin();
    if (!master)
        return -1;
    const int type = master->ObjType();
    CKyxObjArr* mngr = EdiMngrOf(type);
    if (!mngr)
        return -1;
    const bool isLink = mngr->IsStrek() != 0;
    if (!isLink && !mngr->IsKnoDependent() && type != HAUMNGR) {
        MessageDlog(GetStr1(kTxtNotLinkable), GetElementListName(type));
        return -1;
    }
    const int nodeType = mngr->Desc() ? mngr->Desc()->GetParentMngr(kNodeCode, 1) : 0;
    CEdiWin* nodeEdi = nodeType > 0 ? FindEdiObjWin(nodeType) : nullptr;
    if (!nodeEdi) {
        MessageDlogTxt(kTxtNoNodeEditor);
        return -1;
    }
    if (!mngr->DataInMem()) {
        MessageDlogTxt(kTxtNotInMemory);
        return -1;
    }
    int side = 0;
    if (isLink) {
        side = Ask4Dlog(GetStr1(kTxtStartNode), GetStr2(kTxtCancel), GetStr3(kTxtEndNode), nullptr, "%s",
                        GetStr4(kTxtWhichNode));
        if (side == kCancelAnswer)
            return -1;
    }
    return master->SetSlave(nodeEdi, side);
}

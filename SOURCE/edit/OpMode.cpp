// The operating mode's base: starting and ending a mode, its texts, icons
// and cursors by medium, and the element managers it works on.
#include "SOURCE/edit/OpMode.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/Window.h"

namespace {

constexpr int kNodeClass = 1001;
constexpr int kLinkClass = 1002;
constexpr int kBendClass = 1010;

char OpenMedium()
{
    return gNetzMngr ? gNetzMngr->Medium() : 0;
}

CKyxObjArr* MngrAt(int index)
{
    if (index <= 0 || !gNetzMngr || index >= int(gNetzMngr->mObjects.size()))
        return nullptr;
    return gNetzMngr->mObjects[size_t(index)];
}

CKyxObjArr* ParentOfClass(CKyxObjArr* mngr, int classCode)
{
    CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    return desc ? MngrAt(desc->GetParentMngr(classCode, 1)) : nullptr;
}

// The type keeps its well-known LAYER column in its open table.
bool HasLayerColumn(int index)
{
    CElementDesc* desc = index > 0 ? GetElementDesc(index) : nullptr;
    CKyxObjArr* mngr = MngrAt(index);
    if (!desc || !desc->FldMap() || !mngr || !mngr->mFldMap || !mngr->HasDB())
        return false;
    return mngr->mFldMap->Layer().GetFldNoInDB(mngr->DB()) > 0;
}

// Prepares one manager for input; -1 when it cannot be.
int PrepareModeMngr(int index, int& loaded)
{
    if (index <= 0)
        return 0;
    int l = 0;
    if (PrepareMngrLoad(uint16_t(index), 1, 1, &l) != 0)
        return -1;
    loaded |= l;
    return 0;
}

} // namespace

COpMode::COpMode(int mngr, int statusText, int statusText2, int iconId, int cursorId, int hintTextId, int helpId,
                 int flags)
    : mCursorId(cursorId), mStatusTextId(statusText), mMngr(mngr), mFlags(flags), mStatusText1(statusText),
      mStatusText2(statusText2), mIconId(iconId), mHintTextId(hintTextId), mHelpId(helpId), mModeNo(mngr)
{
}

int COpMode::StartMode()
{
    int loaded = 0;
    if (PrepareModeMngr(mMngr, loaded) != 0 || PrepareModeMngr(mMngr2, loaded) != 0)
        return -1;
    if (loaded)
        InvalidateGrafWin();
    if (gApplWin.GrafWin)
        xvt_win_set_cursor(gApplWin.GrafWin, Cursor());
    gDigiInput = 0;
    ForgetObj();
    StatusText1();
    return 0;
}

int COpMode::ForgetObj()
{
    mFoundObj = nullptr;
    mHighlighted = 0;
    mDragging = 0;
    return 0;
}

void COpMode::EndMode()
{
    EraseRubberRect();
}

char* COpMode::StatusText(char* buffer, size_t length)
{
    return LoadResString(mStatusTextId, buffer, length);
}

int COpMode::Cursor() const
{
    const char medium = OpenMedium();
    if (mCursorElectric && IsElectricMedium(medium))
        return mCursorElectric;
    if (mCursorGas && IsGasMedium(medium))
        return mCursorGas;
    return mCursorId;
}

int COpMode::IconId() const
{
    const char medium = OpenMedium();
    if (mIconIdElectric && IsElectricMedium(medium))
        return mIconIdElectric;
    if (mIconIdGas && IsGasMedium(medium))
        return mIconIdGas;
    return mIconId;
}

void COpMode::StatusText1()
{
    mStatusTextId = mStatusText1;
    StatusBarDefault();
}

void COpMode::StatusText2()
{
    mStatusTextId = mStatusText2;
    StatusBarDefault();
}

CKyxObjArr* COpMode::Mngr() const
{
    return MngrAt(mMngr);
}

CKyxObjArr* COpMode::Mngr2() const
{
    return MngrAt(mMngr2);
}

CKyxObjArr* COpMode::NodeMngr() const
{
    return ParentOfClass(Mngr(), kNodeClass);
}

CKyxObjArr* COpMode::LinkMngr() const
{
    return ParentOfClass(Mngr(), kLinkClass);
}

CKyxObjArr* COpMode::BendMngr() const
{
    return ParentOfClass(LinkMngr(), kBendClass);
}

bool COpMode::UsesPalette() const
{
    return HasLayerColumn(mMngr) || HasLayerColumn(mMngr2) || (mFlags & OPMODE_PALETTE) != 0;
}

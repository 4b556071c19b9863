// Whether a closed table editor can show its table again.
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"

int EdiWinCanReopen(const CKyxChildWin& win)
{
    const auto* edi = dynamic_cast<const CEdiWin*>(&win);
    if (edi == nullptr || gNetzMngr == nullptr)
        return 0;
    // A closed window has let go of its view; it keeps the type it showed.
    const int mngr = edi->mView ? edi->mView->mMngrIndex : edi->mShowType;
    if (mngr <= 0 || mngr > gNetzMngr->mMaxObj)
        return 0;
    const CKyxObjArr* arr = gNetzMngr->mObjects[size_t(mngr)];
    return arr != nullptr && arr->DataInMem() && arr->RecCount() > 0 ? 1 : 0;
}

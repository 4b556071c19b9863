// Whether a closed table editor can show its table again.
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"

int EdiWinCanReopen(const CKyxChildWin& win)
{
    const auto* edi = dynamic_cast<const CEdiWin*>(&win);
    if (edi == nullptr || edi->mView == nullptr || gNetzMngr == nullptr)
        return 0;
    const int mngr = edi->mView->mMngrIndex;
    if (mngr <= 0 || mngr > gNetzMngr->mMaxObj)
        return 0;
    const CKyxObjArr* arr = gNetzMngr->mObjects[size_t(mngr)];
    return arr != nullptr && arr->DataInMem() && arr->RecCount() > 0 ? 1 : 0;
}

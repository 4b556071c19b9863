// The on-pipe types of the assignment and their marks.
#include "SOURCE/tools/AssignTypes.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/ToolObjs.h"

using tools::Arr;

namespace {

// DoHysPipex has 32 bits; entries past them are never chosen.
constexpr size_t kMaskBits = 32;

} // namespace

int IsOnPipeTypeOf(int mngr, int houseFlag)
{
    CKyxObjArr* arr = Arr(mngr);
    CElementDesc* desc = arr ? arr->Desc() : nullptr;
    if (!desc || mngr == SUPPORTMNGR || !desc->IsInLineStrDep() || desc->ParentCount() < 1)
        return 0;
    const int parent = desc->Parent(0);
    return parent == (houseFlag ? HLEIMNGR : LEIMNGR) ? 1 : 0;
}

std::vector<uint16_t> OnPipeTypeList()
{
    std::vector<uint16_t> list;
    if (!gNetzMngr)
        return list;
    for (int house : {0, 1})
        for (int m = 1; m <= gNetzMngr->mMaxObj; ++m)
            if (IsOnPipeTypeOf(m, house))
                list.push_back(uint16_t(m));
    return list;
}

void ApplyOnPipeTypeMask()
{
    const std::vector<uint16_t> list = OnPipeTypeList();
    const auto mask = uint32_t(gOptnAssign.DoHysPipex);
    for (size_t k = 0; k < list.size(); ++k) {
        CKyxObjArr* arr = Arr(list[k]);
        arr->mFlags &= ~OBJARR_ASSIGNONPIPE;
        if (k < kMaskBits && (mask >> k) & 1u)
            arr->mFlags |= OBJARR_ASSIGNONPIPE;
    }
}

int IsOnPipeTypeMarked(uint16_t mngr)
{
    CKyxObjArr* arr = Arr(mngr);
    return arr && (arr->mFlags & OBJARR_ASSIGNONPIPE) ? 1 : 0;
}

// The manager related to an element type by class code.
#include "SOURCE/elements/RelatedMngr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"

namespace {

constexpr int kLinkClass = 1002;
constexpr int kPipeValveClass = 1011;

CKyxObjArr* MngrAt(int index)
{
    if (index <= 0 || !gNetzMngr || index >= int(gNetzMngr->mObjects.size()))
        return nullptr;
    return gNetzMngr->mObjects[size_t(index)];
}

} // namespace

CKyxObjArr* RelatedMngrByClass(CKyxObjArr* mngr, int classCode, int silent)
{
    CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    if (!desc)
        return nullptr;
    // Bends are no parents' children by class: they lead to the pipes
    // they lie on and to the pipe valves that share those pipes.
    if (mngr->MngrIndex() == KNIMNGR && classCode == kLinkClass)
        return MngrAt(LEIMNGR);
    if (mngr->MngrIndex() == KNIMNGR && classCode == kPipeValveClass)
        return MngrAt(HYSMNGR);
    const int index = desc->GetParentMngr(classCode, 1);
    if (index <= 0 && !silent)
        InternalError("RelatedMngrByClass", classCode, "KYXRELAT", __LINE__);
    return index > 0 ? MngrAt(index) : nullptr;
}

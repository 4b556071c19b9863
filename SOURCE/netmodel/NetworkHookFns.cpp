// The network hooks of the program: answers from the network manager
// (gNetzMngr) and the element manager (gElementMngr).
#include "SOURCE/netmodel/NetworkHookFns.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

int NetReadOnly()
{
    return gNetzMngr && gNetzMngr->IsReadOnly() ? 1 : 0;
}

int LengthInMetres()
{
    return gNetzMngr ? gNetzMngr->mLengthInMetres : 0;
}

const char* NetName()
{
    return gNetzMngr ? gNetzMngr->NetName() : "";
}

int MaxMngr()
{
    return gNetzMngr ? gNetzMngr->mMaxObj : 0;
}

// The element manager at `mngr`; null outside 1 .. mMaxObj or when absent.
const CKyxObjArr* Mngr(int mngr)
{
    if (!gNetzMngr || mngr < 1 || mngr > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->mObjects[static_cast<size_t>(mngr)];
}

int32_t MngrCount(int mngr)
{
    const CKyxObjArr* arr = Mngr(mngr);
    return arr ? arr->mCount : 0;
}

// Only asked for a type that the validators found valid.
CKyxDbObj* TypeTable(int mngr)
{
    return gNetzMngr->Obj(static_cast<uint16_t>(mngr))->DB();
}

int TypeTableReadOnly(int mngr)
{
    const CKyxObjArr* arr = Mngr(mngr);
    return arr && arr->HasDB() && arr->mDB->HasFile() && arr->mDB->IsReadOnly() ? 1 : 0;
}

const char* MngrStatistics(int mngr, char* line, size_t size, int64_t* objBytes, int64_t* fldBytes, int64_t* idBytes)
{
    CKyxObjArr* arr = gNetzMngr && mngr >= 1 && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[size_t(mngr)] : nullptr;
    if (!arr || arr->mCount <= 0)
        return nullptr;
    return arr->GetStatistics(line, size, objBytes, fldBytes, idBytes);
}

// The description of element type `type`; null without one.
const CElementDesc* Desc(int type)
{
    if (!gElementMngr || type < 0 || type > gElementMngr->Count() || !gElementMngr->HasDesc(type))
        return nullptr;
    return gElementMngr->Get(type);
}

const char* TypeIDTag(int type)
{
    const CElementDesc* desc = Desc(type);
    return desc ? desc->IDTag() : nullptr;
}

// The element manager's own answer, with its report for an unknown type.
const char* TypeName(int type)
{
    return GetElementDesc(type)->Name();
}

int TypeSearchLevel(int type)
{
    const CElementDesc* desc = Desc(type);
    return desc ? desc->SearchLevel() : 0;
}

// The element manager's own answer, with its report for an unknown type.
uint32_t TypeAccessFlags(int type)
{
    return GetElementDesc(type)->mAccessFlags;
}

} // namespace

NetworkHooks ProgramNetworkHooks()
{
    NetworkHooks hooks;
    hooks.IsOpen = IsNetworkOpen;
    hooks.ReadOnly = NetReadOnly;
    hooks.LengthInMetres = LengthInMetres;
    hooks.NetName = NetName;
    hooks.MaxMngr = MaxMngr;
    hooks.MngrCount = MngrCount;
    hooks.TypeTable = TypeTable;
    hooks.TypeTableReadOnly = TypeTableReadOnly;
    hooks.MngrStatistics = MngrStatistics;
    hooks.TypeIDTag = TypeIDTag;
    hooks.TypeName = TypeName;
    hooks.TypeSearchLevel = TypeSearchLevel;
    hooks.TypeAccessFlags = TypeAccessFlags;
    return hooks;
}

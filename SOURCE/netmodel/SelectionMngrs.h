// Which element managers the network-wide selection operations walk.
#pragma once

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"

// The manager of index i, or null.
inline CKyxObjArr* SelMngr(const CNetzManager& netz, int i)
{
    return i >= 1 && i <= netz.mMaxObj ? netz.mObjects[size_t(i)] : nullptr;
}

inline bool IsPointSrvrMngr(const CKyxObjArr* mngr)
{
    return mngr && mngr->Desc() && mngr->Desc()->IsPointSrvr();
}

// Box, lasso and select-all leave out point servers and types with flag
// bit 4.
inline bool TakesAreaSelection(const CKyxObjArr* mngr)
{
    return mngr && !IsPointSrvrMngr(mngr) && !(mngr->Desc() && mngr->Desc()->IsNotSelectable());
}

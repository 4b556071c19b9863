// What the time-chart files share: the result types in the order of their
// setups, the element managers of the open network by type, and the
// column that marks an object for the time charts.
#pragma once

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"

#include <cstdint>

namespace timechart {

// The result types in the order of their setups.
inline constexpr int kResultTypes[] = {63, 64, 71, 72, 73, 74, 75, 77, 78, 76, 85, 86, 87, 89, 92, 94, 97, 98, 99};
// The archive of the network's parameters: its lines have no object.
inline constexpr int kNetParamArchive = 76;
inline constexpr int kMeasureData = 75;

// The element manager of a type in the open network, or null.
inline CKyxObjArr* Arr(int type)
{
    return gNetzMngr && type >= 1 && type <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(uint16_t(type)) : nullptr;
}

// The mark column (SWMMPRINT) of an element type, or null without a map.
inline CFldRef* MarkField(int elemType)
{
    CKyxObjArr* arr = Arr(elemType);
    return arr && arr->mFldMap ? &(*arr->mFldMap)[CFldMap::kSwmmPrint] : nullptr;
}

} // namespace timechart

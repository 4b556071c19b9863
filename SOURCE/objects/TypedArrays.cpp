// Construction of the typed object arrays: each builds the plain array for
// its descriptor and manager index; the node array also keeps its paired
// link manager.
#include "SOURCE/objects/TypedArrays.h"

CKnoArr::CKnoArr(CElementDesc* Desc, uint16_t MngrIndex, int32_t StrMngr)
    : CKyxObjArr(Desc, MngrIndex), mStrMngr(StrMngr)
{
}

CHauArr::CHauArr(CElementDesc* Desc, uint16_t MngrIndex) : CKyxObjArr(Desc, MngrIndex) {}

CMeterArr::CMeterArr(CElementDesc* Desc, uint16_t MngrIndex) : CKyxObjArr(Desc, MngrIndex) {}

CHysArr::CHysArr(CElementDesc* Desc, uint16_t MngrIndex) : CKyxObjArr(Desc, MngrIndex) {}

CPicArr::CPicArr(CElementDesc* Desc, uint16_t MngrIndex) : CKyxObjArr(Desc, MngrIndex) {}

// Construction of a catalogue dialog over its table definition.
#include "SOURCE/catalogs/DbfDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/catalogs/TypeTableList.h"

CDbfDlog::CDbfDlog(int TypeTableIndex, uint32_t Attribs, int Third) : mAttribs(Attribs), mThird(Third)
{
    if (TypeTableIndex < 0 || TypeTableIndex >= TABLELISTCOUNT) {
        InternalError("TypeTableIndex >= 0 && TypeTableIndex < TABLELISTCOUNT", TypeTableIndex, __FILE__, __LINE__);
        return;
    }
    mTypeTableIndex = TypeTableIndex;
    if (const CTypeTableDef* Def = gTypeTableList[size_t(TypeTableIndex)])
        mAttribs |= Def->mAttribs;
}

CDbfDlog::~CDbfDlog() = default;

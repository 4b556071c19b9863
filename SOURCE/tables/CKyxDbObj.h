// The element table of one element type. So far only the table object
// itself; the layers of static field descriptions, caches, scenes, cross
// references and calculated fields come between CDbObj and this class.
#pragma once

#include "SOURCE/tables/CDbObj.h"

class CKyxDbObj : public CDbObj {
public:
    using CDbObj::CDbObj;
};

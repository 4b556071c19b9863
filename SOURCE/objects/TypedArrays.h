// The object arrays of the few element types whose array behaves unlike
// the plain one: nodes and house nodes (paired with their link manager),
// houses, consumption meters, pipe valves and pictures. The network
// manager creates them for their managers; every other type gets a plain
// CKyxObjArr. So far each class is its constructor and its identity; the
// operations they replace come with the drawing, loading and picture code.
#pragma once

#include "SOURCE/objects/KyxObjArr.h"

#include <cstdint>

class CImageLoadThread;

// Nodes (manager 1) and house nodes (manager 37).
class CKnoArr : public CKyxObjArr {
public:
    // StrMngr: the manager index of the links that end at these nodes
    // (2 for nodes, 38 for house nodes).
    CKnoArr(CElementDesc* Desc, uint16_t MngrIndex, int32_t StrMngr);

    int32_t StrMngr() const { return mStrMngr; }

    int32_t mStrMngr = 0;
};

// Houses (manager 8).
class CHauArr : public CKyxObjArr {
public:
    CHauArr(CElementDesc* Desc, uint16_t MngrIndex);
};

// Consumption meters (manager 36).
class CMeterArr : public CKyxObjArr {
public:
    CMeterArr(CElementDesc* Desc, uint16_t MngrIndex);
};

// Pipe valves (manager 11), whose records may live in the pipe table.
class CHysArr : public CKyxObjArr {
public:
    CHysArr(CElementDesc* Desc, uint16_t MngrIndex);
};

// Background pictures (manager 22).
class CPicArr : public CKyxObjArr {
public:
    CPicArr(CElementDesc* Desc, uint16_t MngrIndex);
    // Loads picture objNo (job: the loading job, null outside one): 0 on
    // success, -2 when memory ran out, another value for other errors.
    int ReadPict(int32_t objNo, CImageLoadThread* job);
};

// The object arrays of the few element types whose array behaves unlike
// the plain one: nodes and house nodes (paired with their link manager),
// houses, consumption meters, pipe valves and pictures. The network
// manager creates them for their managers; every other type gets a plain
// CKyxObjArr. Each replaces only some operations of the plain array:
// nodes, houses and meters construct their own object classes; pipe
// valves may keep their records in the pipe table; pictures draw, close
// and keep their manager data in their own way. The visibility and drawing
// passes of nodes and houses are defined with the node classes and the
// calculation front end; the picture loading with the picture code.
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

    // Visibility pass and drawing of the nodes (node sizes and node states).
    void SetVisibles(int first, int last) override;
    void DrawAll(int markMode) override;
    // The node layer pass: which nodes may be shown at all, from the three
    // node view options and the links that end at the nodes.
    void SetKnoEbenen();
    // The node size pass: the display class of every shown node, from the
    // size options and the room the links leave at their end nodes.
    void SetKnotenSizes();
    // 1 when the name holds only ASCII letters, digits, "-", "_" and
    // blanks; else text 1899 names the other characters and the result is 0.
    static int CheckNameChars(const char* name);
    // Prompts (text 2224) for the name of a new node into name, upper
    // case and trimmed, until it is acceptable and unused (text 1718). 0,
    // or -1 when the user gave none.
    int AskNewName(char* name);
    // Node objects in slots From .. ArrCount() - 1; power-bus objects while
    // the node class is that of an electric network.
    void ConstructInPlace(int32_t From) override;

    int32_t StrMngr() const { return mStrMngr; }

    int32_t mStrMngr = 0;
};

// Houses (manager 8).
class CHauArr : public CKyxObjArr {
public:
    CHauArr(CElementDesc* Desc, uint16_t MngrIndex);

    // Visibility pass and drawing of the many small house symbols.
    void SetVisibles(int first, int last) override;
    void DrawAll(int markMode) override;
    // House objects in slots From .. ArrCount() - 1.
    void ConstructInPlace(int32_t From) override;
};

// Consumption meters (manager 36).
class CMeterArr : public CKyxObjArr {
public:
    CMeterArr(CElementDesc* Desc, uint16_t MngrIndex);

    // Meter objects in slots From .. ArrCount() - 1.
    void ConstructInPlace(int32_t From) override;
};

// Pipe valves (manager 11), whose records may live in the pipe table.
class CHysArr : public CKyxObjArr {
public:
    CHysArr(CElementDesc* Desc, uint16_t MngrIndex);

    // With valves in their own table (the network manager's mHysOwnTable)
    // that table ("mDB" internal error and null when missing); else the
    // table of the pipe manager, whose records the valves then are.
    CKyxDbObj* DB() override;
    // The network manager's flag that valves keep their own table.
    int HasDB() const override;
};

// Background pictures (manager 22).
class CPicArr : public CKyxObjArr {
public:
    CPicArr(CElementDesc* Desc, uint16_t MngrIndex);

    // Nothing while a DXF export draws the plan, else the plain drawing.
    void DrawAll(int markMode) override;
    // Frees the loaded pictures, then closes the table.
    void CloseDB() override;
    // The plain manager data block; any failure gives -1.
    [[nodiscard]] int ReadWriteMngrData(int write, CBinFile& file, int32_t version) override;

    // Loads picture objNo (job: the loading job, null outside one): 0 on
    // success, -2 when memory ran out, another value for other errors.
    int ReadPict(int32_t objNo, CImageLoadThread* job);
    // Loads the images of the shown pictures not loaded yet (a picture whose
    // format failed is not tried again): 0, or -1 when some picture could
    // not be loaded.
    int LoadPictures();
    // Frees the image of every loaded picture of type code Type (0: all).
    void FreePictures(int Type);
    // Bytes held by the images of the loaded pictures, and the same per-
    // picture sizes summed over all pictures, loaded or not.
    int64_t GetPictureMemory();
    int64_t GetAllPicturesMemory();
};

// What the readers of the older storm-water model's results share: the
// walk over the junctions or conduits in the order the card file wrote
// them, and the field values read out of a line of the printed output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CFldRef;
class CGraficObjwDB;

inline constexpr const char* SWMM4_PRINTED_OUTPUT = "ZOLVSWMM.OUT";
inline constexpr const char* SWMM4_TIME_SERIES = "Fort10.";

// The field values one read takes from the printed output, written into
// the element tables only once the whole output was read: a printed
// output that does not fit the network leaves nothing behind.
class CSwmm4Writes {
public:
    void Number(CGraficObjwDB* Obj, const char* Field, double Value);
    void Text(CGraficObjwDB* Obj, const char* Field, std::string Value);
    // Writes the values in their order, each object's record once: 0, or
    // -1 (reported) when a record cannot be written.
    int Apply();

private:
    struct Entry {
        CGraficObjwDB* Obj;
        std::string Field;
        bool IsText;
        double Value;
        std::string Text;
    };
    std::vector<Entry> mEntries;
};

// The active objects (neither deleted nor switched off) of one element
// type in manager order: the objects the card file holds.
class CSwmm4ObjIter {
public:
    explicit CSwmm4ObjIter(CSwmm4Writes& Writes) : mWrites(Writes) {}
    void Start(uint16_t Mngr);
    CSwmm4Writes& Writes() { return mWrites; }
    uint16_t Mngr() const { return mMngr; }
    bool Done() const { return mAt >= mObjs.size(); }
    CGraficObjwDB* Cur() const { return Done() ? nullptr : mObjs[mAt]; }
    // The current object's number, 0 past the last.
    int32_t CurNo() const;
    void Next() { ++mAt; }

private:
    CSwmm4Writes& mWrites;
    uint16_t mMngr = 0;
    std::vector<CGraficObjwDB*> mObjs;
    size_t mAt = 0;
};

// Whether the object's print field (SWMMPRINT) begins, in upper case,
// with Letter or "+": the objects of the print and plot lists.
bool Swmm4IsListed(CGraficObjwDB& Obj, const char* Field, char Letter);

// Field Field (blank-separated, from 0) of the line as a number, times
// Factor, for the numeric field Ref of the iterator's current object
// (among the writes of the read); 0, or -1 without a current object.
int SetFldFromLineColumn(CSwmm4ObjIter& Iter, CFldRef& Ref, const char* Line, int Field, double Factor);

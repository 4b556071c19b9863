// The registry of the automatically calculated fields: the per-object
// values the solver reads and writes besides the mapped fields (state-
// estimation deviations, measurement data, limits, gas components and a
// few link attributes), one entry per column at a fixed index. It is filled
// once at start by RegisterAutoCalcFields; the result-field maps of the
// element types take the addresses of its field references before that.
// Before each calculation the entries are bound to the column caches of
// their tables through fixed binding slots of the work record; link types
// other than pipes share the pipes' arrays and are copied in and out by
// slices.
#pragma once

#include "SOURCE/tables/CFldRef.h"

#include <cstdint>

inline constexpr int AUTOCALCF_MAXFLDS = 255;

// Flag bits of an entry.
inline constexpr int AUTOCALCF_DERIVED = 0x1;  // a link entry whose values live in the pipe entry of its name
inline constexpr int AUTOCALCF_STATEEST = 0x2; // bound only for a state-estimation run

#include "calc/CCALC/CalcData.h"

struct CAutoCalcFld {
    int mUsed = 0;
    uint16_t mTyp = 0;  // element type whose table holds the field
    CFldRef mFld;       // the field by name, number 0 until a table resolves it
    int mCacheTyp = 0;  // 1 text (the logical fields), 2 16-bit, 3 32-bit integer, 4 float, 5 double
    int mFlags = 0;
    CAutoCalcBinding* mBinding = nullptr;
};

struct CAutoCalcFlds {
    CAutoCalcFld mData[AUTOCALCF_MAXFLDS];

    // Registers entry Index: 0, or -1 after an internal error for an index
    // not below AUTOCALCF_MAXFLDS ("Indexnumber too high"), a negative one
    // or one already registered ("Indexnumber already assigned"); the entry
    // is then left as it was.
    int Register(int Index, uint16_t Typ, const char* Name, int CacheTyp, int Flags);
};

extern constinit CAutoCalcFlds gAutoCalcFlds;

// Fills the registry in index order: 0, or -1 when a registration failed;
// the entries after the failing one are then not registered.
int RegisterAutoCalcFields();

// Clears the kAutoCalcSlots binding slots and points every registered entry
// at its slot: the entries that are not derived take the slots in index
// order, a derived entry the slot of the pipe entry of its name.
void InitAutoCalcBindings(CAutoCalcBinding* Slots);
// Binds every entry that is not derived to the column cache of its table
// (a numeric column the table lacks is simulated there; a logical one
// leaves its slot empty, which the solver reads as blank). An entry whose
// table is not open, or a state-estimation entry outside a
// state-estimation run, gets an empty slot. 0, or -1 after the message "AutoCalcField %s not
// found in %s" when a column cannot be had.
int BindAutoCalcFields(CCalcData& Cd);
// Copies the derived entries of link type Typ between the pipes' arrays
// from element First on and the type's own columns: Direction 0 into the
// arrays, 1 back into the table. 0, or -1 after an internal error.
int TransferDerivedAutoCalcFields(uint16_t Typ, int32_t First, int Direction);

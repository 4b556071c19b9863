// Object-number lists and connection rules: a COBJNOList is a small fixed
// list of element types (manager indices) with one value per entry,
// optionally inverted to mean every type except the listed ones. The
// parent types of a descriptor and the three lists of a type's connection
// rules (CLinkRules) are such lists.
#pragma once

#include <cstdint>
#include <initializer_list>

inline constexpr int MAXPARENTS = 6;

class COBJNOList {
public:
    // Entries counted from the first while they are not 0, at most 6.
    int RawCount() const;
    // RawCount; for an inverted list the number of element types minus
    // RawCount.
    int Count() const;
    // Entry Index; for an inverted list the Index-th type 1 .. Count of the
    // element manager that is not an entry. Out of range: internal error, 0.
    uint16_t Get(int Index) const;
    // The value of entry Index; for an inverted list an internal error, 0.
    int Value(int Index) const;
    // Stores No and Value as the next entry; a full list reports and
    // stores nothing.
    void Add(uint16_t No, int Value);
    // 1 when No is one of the stored entries (inverted or not).
    int IsListed(int No) const;
    int IsInverted() const { return mInverted; }
    void SetInverted(int Inverted) { mInverted = Inverted; }

    uint16_t mNo[MAXPARENTS] = {};
    int32_t mValue[MAXPARENTS] = {};
    int32_t mInverted = 0;
};

// The connection rules of one type whose objects sit on nodes.
class CLinkRules {
public:
    int16_t mNodeMngr = 0;   // node type the objects connect to
    COBJNOList mParallel;    // link types checked for parallel links
    COBJNOList mStartExcl;   // types not allowed on the start (or only) node
    COBJNOList mEndExcl;     // types not allowed on a link's end node
};

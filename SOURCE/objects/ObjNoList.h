// Object-number lists and connection rules: a COBJNOList is a small fixed
// list of element types (manager indices) with one value per entry,
// optionally inverted to mean every type except the listed ones. The
// parent types of a descriptor and the three lists of a type's connection
// rules (CLinkRules) are such lists. The checks of the connection rules
// are made when a link or node-dependent object is attached to a node.
#pragma once

#include <cstdint>
#include <initializer_list>

class CCoreGraficObj;
class CKyxDrawObj;
class CLogFile;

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
    // 1 when the list means type No: listed, or not listed in an inverted
    // list.
    int Contains(int No) const { return mInverted ? !IsListed(No) : IsListed(No); }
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

// The objects of manager Typ, not deleted, that hang on Node. For a link
// type Role 1 counts only links starting at Node, 2 only links ending
// there, 0 any.
int CountNodeUsers(CCoreGraficObj* Node, int Typ, int Role);
// 1 when an object of a type of List other than Link itself is on Node:
// reported as a line of Log when given (error kind), else in a message box.
// 0 when the list allows Link on Node.
int CheckNodeExclusions(CKyxDrawObj* Link, CCoreGraficObj* Node, const COBJNOList& List, CLogFile* Log);
// 1 (after a message box) when Node may not take Link: List (may be null)
// excludes an object on Node, or the start or end rules of another type
// with objects on Node exclude Link's type. Else 0.
int CheckNodeRules(CKyxDrawObj* Link, CCoreGraficObj* Node, const COBJNOList* List);

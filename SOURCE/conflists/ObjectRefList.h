// Object reference lists: ordered references to network objects, kept by
// the objects' ID names so that they survive a renumbering of the objects.
// The current list is the object sequence of the current profile. So far
// the list holds its entries, takes new ones and is emptied; its dialog,
// its text lines and its storage in the graphic file come with the
// configuration lists.
#pragma once

#include "SOURCE/objects/ClientID.h"

#include <vector>

class CGraficObjwDB;

class CObjectRefList {
public:
    int Count() const { return int(mEntries.size()); }
    // Entry i as stored (no relink), or null for a bad index.
    const CClientID* Entry(int i) const;
    // Appends a reference to Obj; when Pos is not -1 and lies before the
    // new last entry, the new entry moves to Pos. 0, or -1 without object.
    int AddObject(CGraficObjwDB* Obj, int Pos);
    // Frees every entry's heap-held name and empties the list.
    void Clear();

private:
    std::vector<CClientID> mEntries;
};

// The object sequence of the current profile.
extern CObjectRefList gCurrentZlxlsObjList;

// The project list of a network as far as the program uses it so far: the
// project records by number and the replacement of a project number text
// by the project's name. Reading and writing the list come with the
// network files.
#pragma once

#include <cstdint>
#include <vector>

// A project: its number and, behind it, its name.
struct CProjectRec {
    int16_t mNo = 0;
    char mName[64] = {};
};

class CProjectMap {
public:
    int Count() const { return int(mRecs.size()); }
    // The project with that number, or null.
    CProjectRec* FindID(int16_t No);
    void Add(int16_t No, const char* Name);
    void Clear() { mRecs.clear(); }

private:
    std::vector<CProjectRec> mRecs;
};

// Replaces a project number text (buffer of at least 64 bytes) by the name
// of that project of the open network (OEM umlauts converted) and gives 1;
// the number 0 gives an empty text and 1; an unknown number or no open
// network leaves the text and gives 0.
int ProjectIdToTitle(char* text);

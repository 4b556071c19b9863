// The project's object definitions: user-defined GIS types read from the
// definitions file, each becoming a point type and a GIS type of the
// element manager. So far the list holds the values the element manager
// reads; reading the definitions file comes with the object definitions.
#pragma once

#include <vector>

struct CObjectDef {
    char mIDTag[16] = {};
    char mName[32] = {};   // display name
    char mLetter = 0;      // file letter
    char mExt[16] = {};    // file extension
    char mMaster[16] = {}; // master file; empty: none
    int mCoordinates = 0;  // the objects carry coordinates X1, Y1 (and a symbol picture)
};

// The definitions in the order of the file; empty until they are read.
extern std::vector<CObjectDef> gObjectDefList;

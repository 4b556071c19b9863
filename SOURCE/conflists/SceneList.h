// The project's scene list: the named calculation cases of a project, each
// with a stable 32-bit ID and the 16-bit mask of scenario classes whose
// fields get a copy per scene in every element table. So far only what the
// scenario fields of the tables read, and the building of the list.
#pragma once

#include <cstdint>
#include <vector>

// One scene (calculation case).
struct CScene {
    char Name[34] = {};    // up to 32 characters and a NUL
    int32_t ID = 0;        // unique, kept when the list is reordered
    uint16_t ClassMask = 0; // SCN bits of the field definitions
};

class CSceneList {
public:
    int Count() const { return int(mScenes.size()); }
    // Scene i (0-based); a bad index raises an assertion and gives null.
    CScene* Data(int i);
    // Inserts a scene at Pos (the end when Pos is -1 or beyond it); the
    // name is cut to 32 characters. Gives the scene's index.
    int Insert(int Pos, const char* Name, int32_t ID, uint16_t ClassMask);
    // Removes scene i; 0, or -1 for a bad index.
    int Remove(int i);

private:
    std::vector<CScene> mScenes;
};

// The project's scene list; null while no project configuration is loaded.
extern CSceneList* gSceneList;

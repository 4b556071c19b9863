// The project's scene list: the named calculation cases of a project, each
// with a stable 32-bit ID and the 16-bit mask of scenario classes whose
// fields get a copy per scene in every element table. So far only what the
// scenario fields of the tables read, and the building of the list.
#pragma once

#include <cstdint>
#include <vector>

class CBinFile;

// One scene (calculation case).
struct CScene {
    char Name[34] = {};    // up to 32 characters and a NUL
    int32_t ID = 0;        // unique, kept when the list is reordered
    uint16_t ClassMask = 0; // SCN bits of the field definitions
    char Code[32] = {};    // short name of the column headers
    int16_t Color1 = 0;    // cell colour in the tabular editor
    int16_t Color2 = 0;    // text colour there
};

class CSceneList {
public:
    int Count() const { return int(mScenes.size()); }
    // The index of the active scene, -1 while none is active (no scene can
    // be made active yet).
    int Active() const { return mActive; }
    // Scene i (0-based); a bad index raises an assertion and gives null.
    CScene* Data(int i);
    // Inserts a scene at Pos (the end when Pos is -1 or beyond it); the
    // name is cut to 32 characters. Gives the scene's index.
    int Insert(int Pos, const char* Name, int32_t ID, uint16_t ClassMask);
    // Removes scene i; 0, or -1 for a bad index.
    int Remove(int i);
    // The list's block in a network file of the given version (the check
    // record from "4.2" on, the count, 74-byte records); reading replaces
    // the list. 0, or -1 with the scenes read completely kept.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, int32_t Version);

private:
    std::vector<CScene> mScenes;
    int mActive = -1;
};

// The project's scene list; null while no project configuration is loaded.
extern CSceneList* gSceneList;

// Brings the scenario list up to date after a calculation. Scenes keep no
// calculation state in this build: -1 and a trace line.
int UpdateScenarioTimes();

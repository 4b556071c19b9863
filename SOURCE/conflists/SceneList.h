// The project's scene list: the named calculation cases of a project, each
// with a stable 32-bit ID and the 16-bit mask of scenario classes whose
// fields get a copy per scene in every element table. A structure-array
// list of 74-byte records (scene dialog 142, unique names, an editor); the
// network's graphic file keeps it in a block of its own. So far what the
// scenario fields of the tables read, and the building of the list.
#pragma once

#include "SOURCE/dialogs/StructArrDlg.h"

#include <cstdint>

inline constexpr int SCENELIST_REC_SIZE = 74;

// One scene (calculation case): the record of the list, with its fields
// where the stored record has them.
#pragma pack(push, 2)
struct CScene {
    char Name[32] = {};     // up to 31 characters and a NUL
    char Code[32] = {};     // short name of the column headers
    int32_t ID = 0;         // unique, kept when the list is reordered
    int16_t Color1 = 0;     // cell colour in the tabular editor
    int16_t Color2 = 0;     // text colour there
    uint16_t ClassMask = 0; // SCN bits of the field definitions
};
#pragma pack(pop)
static_assert(sizeof(CScene) == SCENELIST_REC_SIZE);

class CSceneList : public CStructArrDlg {
public:
    // The list named Name; null: text 2820, taken when its dialog opens
    // (lists are made before the texts are loaded, too).
    explicit CSceneList(const char* Name = nullptr);

    // The index of the active scene, -1 while none is active (no scene can
    // be made active yet).
    int Active() const { return mActive; }
    // Scene i (0-based); a bad index raises an assertion and gives null.
    CScene* Scene(int i);
    // Inserts a scene at Pos (the end when Pos is -1 or beyond it); the
    // name is cut to 31 characters. Gives the scene's index, or -1 when
    // the list is full.
    int Insert(int Pos, const char* Name, int32_t ID, uint16_t ClassMask);
    // Removes scene i; 0, or -1 for a bad index.
    int Remove(int i);

    // The scene's name is the record's first field.
    const char* Name(int No) override;
    void SetName(int No, const char* Name) override;
    // Every user may change the scenes.
    int IsProtected() override { return 0; }
    int OpenDlog(void* UserData, int Modeless) override;
    // The stored form: name 32, code 32, int32 ID, int16 colours 1 and 2,
    // uint16 mask, little-endian.
    void StoreRec(int No, std::span<unsigned char> Bytes) override;
    void LoadRec(int No, std::span<const unsigned char> Bytes) override;

    // The list's block in a network file of the given version (the check
    // record from "4.2" on, the count, 74-byte records; no record size);
    // reading replaces the list. 0, or -1 with the scenes read completely
    // kept.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, int32_t Version) override;

private:
    int mActive = -1;
};

// The project's scene list; null while no project configuration is loaded.
extern CSceneList* gSceneList;

// Brings the scenario list up to date after a calculation. Scenes keep no
// calculation state in this build: -1 and a trace line.
int UpdateScenarioTimes();

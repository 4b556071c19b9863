// The network's scene list: the named scenarios of a network, each with a
// stable 32-bit ID, a code for column headers, two display colours and the
// 16-bit mask of field groups whose fields get a copy per scene in every
// element table. A structure-array list of 74-byte records (scene dialog
// 142, unique names, an editor); the network's graphic file keeps it in a
// block of its own. Storing, loading and clearing scenes run over every
// loaded table; the time-dependent simulation parks its states in scenes
// named "** QELA " and a relative time.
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
    uint16_t Mask = 0;      // field groups: SCN bits of the field definitions
};
#pragma pack(pop)
static_assert(sizeof(CScene) == SCENELIST_REC_SIZE);

class CTTime;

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
    int Insert(int Pos, const char* Name, int32_t ID, uint16_t Mask);
    // Removes scene i; 0, or -1 for a bad index.
    int Remove(int i);

    // The scene's name is the record's first field.
    const char* Name(int No) override;
    void SetName(int No, const char* Name) override;
    // A new scene: mask 54, a new ID, text colour 0, the cell colour by its
    // place in the list, the first free code letter from 'A' + No.
    int InitEntry(int No, const char* NewName) override;
    // Dialog 142 on scene No (in the switch window: loads the scene); 1
    // after OK, 0 after Cancel.
    int EditEntry(int No) override;
    // A new scene gets a new ID and is stored when confirmed; without OK
    // it goes again. -1 when cancelled.
    int EditNewEntry(int No, int Duplicate) override;
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    int CloseDlog(int Button, int KeepSaveData) override;
    // 1 while the list shows as the scenario switch window.
    int IsSwitchWin() const { return mSwitchWin; }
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

    // The modes of the list dialog: the list editor, the switch window.
    static constexpr int kSwitchMode = 321;

private:
    void UpdateCtls(WINDOW Win, int Creating);

    int mActive = -1;
    int mSwitchWin = 0;
};

// The project's scene list; null while no project configuration is loaded.
extern CSceneList* gSceneList;

// The pattern of new QELA scenes (colours 5 and 4, mask 0x2A6), the scene
// whose dialog 142 is open, the mask shown when it opened, and whether its
// OK also stores the current values.
extern CScene gQelaSceneTemplate;
extern int gEditSceneNo;
extern uint16_t gLastSceneMask;
extern int gStoreOnOk;

// A new scene ID from the time in seconds and milliseconds and a counter
// that counts up before each use.
int32_t NewSceneID();
// The ID of seconds, milliseconds and counter: |seconds << 16| in 32 bits
// (the one value without a positive counterpart taken as the largest),
// plus milliseconds x 256, plus the counter, wrapping around.
int32_t SceneIDFrom(uint32_t Seconds, uint32_t Millis, uint8_t Counter);
// The first scene whose name begins with "##TEMP_"; -1 when none.
int FindTempScene();
// The scene "** QELA " and the relative time: mode 0 only finds it (-1
// when missing); modes 1 and 2 make it from the QELA pattern when missing,
// mode 2 with the groups 0x24 added to its mask.
int FindQelaScene(const CTTime& Time, int Mode);
// Deletes the QELA scene of the time (-1 when there is none), or every
// QELA scene without a time; then the scene fields and the styles are
// made anew. 0.
int DeleteQelaScenes(const CTTime* Time);
// Zeroes the cached scene fields of the QELA scenes (the time series of
// the time-dependent simulation) in every loaded table.
void ResetTimeSeriesSceneFields();
// Stores the working values into scene No: factor 1 copies, 0 clears,
// any other adds the values times the factor. With a "##TEMP_" scene
// present, factor 0 or 1 moves the scene into the temporary slot first.
// 0, or -1 (nothing stored into a table that failed).
int StoreScene(int No, double Factor);
// Copies the values of scene No into the working fields of every loaded
// table; unless KeepValues the scenario-capable fields are cleared first.
// 0, or -1 when a table could not be prepared: that table is reported and
// the load is not complete.
int LoadScene(int No, int KeepValues);
// Zeroes every scenario-capable working field of every loaded table and
// marks it as waiting for scenario values. 0, or -1 as LoadScene.
int ClearScenarioFields();
// Sets the redraw and scenes-changed flags and lets every loaded table
// build its scene fields from the list anew.
void RebuildSceneFields();
// Every loaded table forgets which scene it holds and its fields without
// scenario values.
void ForgetLoadedScenes();
// Closes the scenario switch window with Cancel when it is open.
void CloseSceneSwitchWin();
// The scene list into the trace file; gives the number of scenes.
int TraceSceneSettings();
// The menu command of the scene list: the list dialog, and the network's
// scenario file written when the scenes changed.
void EditSceneList();
// The window of dialog 142 while it is open, else NULL_WIN.
WINDOW SceneDlogWin();

// Brings the scenario list up to date after a calculation. Scenes keep no
// calculation state in this build: -1 and a trace line.
int UpdateScenarioTimes();

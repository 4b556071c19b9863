// The network manager, the one open network in memory: one element manager
// (object array) per element type, the orders in which tables are read and
// managers drawn, the link managers of the node types, the open network's
// name, directory and state flags, its general parameters and its data
// record, the network-wide queries over all managers and the search for
// the objects stacked at a point.
#pragma once

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzGrafFileKept.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldPoint.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

class CBinFile;
class CCoreGraficObj;
class CKyxDbObj;
struct CPointTransform;

// Link managers per node type at most.
inline constexpr int MAX_STR_MNGRS = 16;
// Where the search for stacked objects at a point stands between calls.
struct CObjSearchState {
    CWorldPoint Point;
    int Level = 0;
    int MngrIndex = 0;
    int32_t Remaining = 0;
};

class CNetzManager {
public:
    // Creates one element manager per type of gElementMngr (typed arrays
    // for nodes, house nodes, houses, pipe valves, pictures and meters),
    // links point clients with their servers and types with their parents,
    // and fills the read, draw and link-manager orders. Call while
    // gNetzMngr is still null.
    CNetzManager();
    // Deletes the element managers it created and both records.
    ~CNetzManager();
    CNetzManager(const CNetzManager&) = delete;
    CNetzManager& operator=(const CNetzManager&) = delete;

    // The element manager of Typ; outside 1 .. mMaxObj an internal error
    // and the manager of type 1.
    CKyxObjArr* Obj(uint16_t Typ);
    // Object ArrNo + 1 of manager Typ.
    CCoreGraficObj* ObjAt(uint16_t Typ, int32_t ArrNo);
    // The index 0 .. mMaxObj of an element manager; an unknown one is
    // reported and gives 1.
    int IndexOf(const CKyxObjArr* Mngr) const;
    // Entry Ndx of the read order (0 = end); Ndx outside 0 .. 127 is
    // reported and gives 0.
    uint16_t DBOrderMngr(int Ndx) const;

    int IsReadOnly() const { return mReadOnly; }
    CNetMngrData* Data() { return mNetMngrData.get(); }
    GenFileParams* GenData() { return mGenData.get(); }
    // Fills the general parameters from the first record of the network's
    // parameter table and applies them: 0, or -1 when the table cannot be
    // opened or has no record.
    int ReadGenData();
    // Writes the parameters that calculations and tools change back into
    // that record: 0, or -1 when cancelled, the table cannot be opened,
    // has no record or cannot be written.
    [[nodiscard]] int WriteGenData();
    // The medium letter of the open network (0 while none is known).
    char Medium() const { return mMedium; }
    int CalcDirty() const { return mGenData->CALCDIRTY; }
    // Stores Value; a nonzero value also marks the state estimation dirty.
    void SetCalcDirty(int Value);
    const char* NetName() const { return mNetName; }
    const std::filesystem::path& NetDir() const { return mNetDir; }
    // The remembered network before any is opened (the start takes it from
    // the solver's parameter file); the name is cut to 127 bytes.
    void SetNetName(std::string_view Name)
    {
        const std::size_t n = std::min(Name.size(), sizeof mNetName - 1);
        Name.copy(mNetName, n);
        mNetName[n] = 0;
    }
    void SetNetDir(const std::filesystem::path& Dir) { mNetDir = Dir; }
    // 1 when the network directory is a path of up to 511 characters.
    int HasNetDir() const;
    // The file of type Typ in the open network's directory (type 0 the
    // main file, 16 the graphic file), found whatever its case on disk;
    // empty for a type without a file.
    std::filesystem::path NetFilePath(uint16_t Typ) const;

    // The manager whose type's ID tag equals Name exactly; null for an
    // empty or unknown name (unknown: message 2682 unless Quiet).
    CKyxObjArr* FindMngrByName(const char* Name, int Quiet);
    // The number of links that can end at the nodes of Parent (1 or 37);
    // null Parent: reported, -1; another manager: reported, 0.
    int32_t StrCount(const CKyxObjArr* Parent);
    // Link StrNum (1-based) over the link managers of Parent; a bad number
    // or parent is reported and gives the dummy object of manager 2.
    CCoreGraficObj* GetStr(const CKyxObjArr* Parent, int32_t StrNum);
    // The number of node-dependent objects over all managers.
    int32_t KnoDepCount();
    // Node-dependent object N (1-based) in manager order; beyond the last
    // reported, the dummy object of manager 5.
    CCoreGraficObj* GetKnoDep(int32_t N);
    // The sum of the record counts of the managers' tables that have a
    // file: mode 0 all, mode 1 only managers whose objects are in memory,
    // mode 2 without the types the record search leaves out in its widest
    // scope.
    int32_t TotalRecCount(int Mode);
    // 1 when manager Typ has an open table with unsaved field values whose
    // block is allocated and whose objects are in memory or whose table
    // keeps every field in memory.
    int NeedsDBWrite(uint16_t Typ);
    // Marks the managers whose records are read on demand: low-memory
    // types with an open table whose objects are not in memory. Gives the
    // sum of their record counts.
    int32_t MarkDBMngrs();

    // The next object at Point, continuing the last search there: draw
    // levels from high to low, managers from high to low index, objects
    // from high to low number; null (and a fresh start next time) when all
    // are done. Mode 1 restarts the search and finds selected objects
    // only; SkipFlag7 leaves out the secondary types.
    CCoreGraficObj* FindNextObj(const CWorldPoint& Point, int Mode, int SkipFlag7);
    void ResetObjSearch();
    // Saves the search and resets it; PopObjSearch restores the saved one.
    void PushObjSearch();
    void PopObjSearch();
    // Moves Point onto the nearest snap point of a background picture: 1
    // when moved, else 0.
    int SnapToPicture(CWorldPoint& Point);

    // Opens Table on the file of type Typ with the network's read-only
    // state: 0, or -1 after the file error report.
    int OpenMngrDB(CKyxDbObj* Table, uint16_t Typ);
    // Writes manager Typ's table back when it needs it, then flushes its
    // header: 0, or -1 when the write failed.
    int ReleaseMngrDB(uint16_t Typ);
    // Flushes the header of every open table.
    void CheckInAllTables();
    // Allocates the object block of every manager whose type has objects:
    // 0, or -1 at the first failure.
    int AllocAllArrays();

    // The network graphic file at Path: Mode 0 reads it whole, 1 writes it
    // (into a new file that replaces the old one only when complete), 3
    // reads the header, the object counts, the first part of the views and
    // the scenes. 0, or -1 on failure (a write that did not complete, a
    // newer or damaged file); a missing file or a foreign header reads as 0.
    [[nodiscard]] int ReadWriteGrafFile(const std::filesystem::path& Path, int Mode);
    // The graphic file of file type Typ: a successful write of type 16
    // clears mGrafModified; a failed read empties every manager kept in the
    // graphic file and still gives 0.
    [[nodiscard]] int ReadWriteNetGraf(uint16_t Typ, int Mode);
    [[nodiscard]] int ReadWriteGraf16(int Mode) { return ReadWriteNetGraf(GRAFFILEMNGR, Mode); }
    // The manager section of the configuration file: one tagged block per
    // manager with a named type; Skip passes over the blocks. 0 or -1.
    [[nodiscard]] int ReadWriteMngrData(int Write, CBinFile& File, int32_t Version, int Skip);
    // The scenario file: Mode 0 reads (only the block of type TypeName
    // when given), 1 writes (deletes the file when there are no scenes,
    // nothing when mScenesModified is 0). Reorganise goes to every block.
    // 0, or -1 on failure (the old file then stays).
    [[nodiscard]] int ReadWriteScenes(int Mode, const char* TypeName, int Reorganise);

    // The project records of the open network.
    int ReadProjectList();
    int SaveProjectList();
    CProjectRec* FindProjectRec(int16_t Id);
    void ClearProjectMap();

    // Recomputes the selection summary (0 none, 1 one object, 100 more)
    // from the managers' selection counts and remembers the first selected
    // object.
    void UpdateSelection();
    // Selects every visible object of the managers (select 1) or
    // deselects the selected ones (select 0; with redraw their marks are
    // removed), then UpdateSelection. Point-server managers only with
    // withPointSrvr, types with flag bit 4 never, only DXF children with
    // dxfOnly.
    void SelectAll(int redraw, int select, int withPointSrvr, int dxfOnly);
    // Toggles the selection of the visible, selectable objects that meet
    // the box between the view points (x1, y1) and (x2, y2), in every
    // manager that is no point server and not of a type with flag bit 4.
    void SelectBox(double x1, double y1, double x2, double y2);
    // The same for the lasso: crossing lists px, py (count entries, px
    // ascending; keyed by device x when byColumns is set, else by y) and
    // its bounding device box (l, t, r, b).
    void SelectLasso(const int* px, const int* py, int count, int l, int t, int r, int b, int byColumns);
    // Deletes every selected object, managers from the highest index down.
    void DeleteSelected();
    // Moves the selection by (dx, dy) view units; 21 or more selected
    // objects of one manager run the move in bulk mode, which ends with a
    // full visibility pass.
    void MoveSelected(double dx, double dy);
    // Mode 1 transforms the selected free-movable objects by t; mode 0
    // places them at t's reference point.
    void ScaleSelected(int mode, const CPointTransform& t);
    // Applies the transformation record to every selected object.
    void TransformSelected(const CPointTransform& t);
    // One drag step for every selected movable object and link.
    void DragSelected(CWorldPoint* out, const CWorldPoint& mouse, int noRubber);
    // The cursor over the selection at point; 0 for none (always 0 while
    // pictures are read-only and a picture or picture point is selected).
    int SelectionCursor(const CWorldPoint& point);
    // The device rectangle of the selection, widened by twice the
    // selection handle size; inverted (top, left 32766; bottom, right
    // -32766, widened) when nothing is selected.
    void SelectionRect(RCT& out);
    // Deselects the selected objects that are no longer visible.
    void DeselectHidden();

    // Opening and closing the network. OpenNetwork reads the general
    // parameters, opens and reads every table on the worker pool and the
    // graphic and scenario files: 0, or -1 after AbortOpen. A main file that
    // can be read but not written opens the network read-only.
    int OpenNetwork(const char* name, const std::filesystem::path& dir, int readOnly);
    // Writes back what changed (nothing for a read-only network) and frees
    // the objects; nothing when no network is open.
    void CloseNetwork();
    void CloseNetworkIfNoDir();
    // Closes the tables and frees everything of a failed open.
    void AbortOpen();
    // Frees the identifier indexes, the project map and every object.
    void FreeAllObjects();
    // Writes everything of a writable open network: 0, the first table's
    // error code, or -1 when the graphic or scenario file was not written.
    [[nodiscard]] int Flush();
    // The graphic file, then the scenario file, of a writable open network:
    // 0, or -1 when one of them was not written (both are tried).
    [[nodiscard]] int SaveGrafFiles();
    // Opens every table of the network: 0, or -1 when a table of the
    // network file set can not be opened.
    int OpenAllDB();
    // WriteAllDB when tables hold changes, then closes every table.
    void CloseAllDB();
    // Reads all tables on worker threads, one job per table, (overlay: only
    // the changed or newly shown types): 0, or -1 when a read failed or was
    // cancelled.
    int ReadAllDB(int overlay);
    // Re-reads changed tables and the parents they need as an overlay.
    int ReadOverlayDB();
    // Writes every changed table back on worker threads; the flag of
    // unsaved table changes stays set unless every write succeeded.
    [[nodiscard]] int WriteAllDB();
    // The low-memory handling before reading: which types stay unloaded.
    // -1 when the LowMem question was cancelled, else 0.
    int InitViewFlags();
    // Closes the table of type Typ and opens it again from its network
    // file with the network's read-only state: 0, or -1 when it could not
    // be opened.
    int ReopenMngrTable(uint16_t Typ);
    // The number of tables (every type with a table except 17) whose
    // structure differs from their master structure; 0 when the network
    // parameter COMPACT is true or no master structures were read.
    int32_t CountTablesToUpdate();
    // Re-links the members of groups to their group objects after reading
    // (members whose group object is gone are deleted in a writable
    // network). 0, or -1 when cancelled.
    int InitGroupObjs();
    // Around an outside calculation: every table's file handle released
    // and re-opened; 0 or the first error code.
    int ReleaseAllFiles();
    int ReacquireAllFiles();
    // 1 when manager Typ has a table with an open file.
    int IsTableOpen(uint16_t Typ);
    // Draws every manager in draw order (filtered: the managers the view
    // list shows).
    void DrawAll(int filtered);

    // Views and extents. GetExtrem recomputes the network border: the
    // union of the extents of the drawn managers' objects (view
    // coordinates), the point (1, 1) when nothing is placed. ToggleGrid
    // switches the grid of the graphic window (message 1720 for a grid
    // without size); DrawGrid draws its crosses (erase: with the erasing
    // pen) unless they would lie too close.
    void GetExtrem();
    void DrawGrid(int erase);
    void ToggleGrid();
    // Re-maps every object (point clients follow their point servers), the
    // world view and the border with an additional scaling; a zero scale
    // or a zero or negative factor is reported and changes nothing.
    void SetNewPositions(const CViewTransform& addScale);
    // Recomputes which objects are shown in the current view: stations,
    // then links, then nodes from their links, then everything else; then
    // the pictures are re-read and the graphic window is invalidated.
    void SetVisibles();
    // Re-applies the layers whose flags depend on the scale, one worker
    // job per manager whose objects are in memory and whose table has a
    // LAYER column.
    void StartAutoScaleLayers();

    std::array<CKyxObjArr*, MAXMNGROBJCTS> mObjects{}; // index 0 stays null
    uint16_t mMaxObj = 0;                               // element types 1 .. mMaxObj
    std::array<uint16_t, MAXMNGROBJCTS> mDBOrder{};     // read order, 0-terminated
    std::array<uint16_t, MAXMNGROBJCTS> mDrawOrder{};   // draw order, 0-terminated
    // The link managers of node manager 1 and of 37, 0-terminated when
    // shorter than MAX_STR_MNGRS.
    std::array<std::array<uint16_t, MAX_STR_MNGRS>, 2> mStrMngrs{};
    std::filesystem::path mNetDir;
    char mNetName[128] = {};
    int32_t mIsOpen = 0;
    int32_t mReadOnly = 0;
    int32_t mLengthInMetres = 0; // lengths of the network data are in metres
    int32_t mGrafModified = 0;   // the graphic file must be written
    int32_t mDBModified = 0;     // tables hold changes not yet written
    int32_t mScenesModified = 0; // the scenario file must be written
    // The graphic file, respectively the scenario file, was read only up to
    // its damage: its original is kept beside it before it is first written
    // over.
    int32_t mGrafReadDamaged = 0;
    int32_t mScenesReadDamaged = 0;
    // Pipe valves keep their own table; else their records are in the
    // pipe table.
    int32_t mHysOwnTable = 1;
    // The selection summary and the first selected object (manager index
    // and number) of the last UpdateSelection.
    int32_t mSelSummary = 0;
    int16_t mSelFoundMngr = 0;
    int32_t mSelFoundArrNo = 0;
    int32_t mDeleting = 0; // set while the selection is deleted
    char mMedium = 0; // set from the general parameters when they are read
    // State of opening and closing: the tables' handles are released; the
    // network's medium is not electric; flows below this count as zero;
    // the durations of the last table read and write (milliseconds); runs
    // of the load test so far; the low-memory option before the open.
    int32_t mFilesReleased = 0;
    int32_t mNonElectric = 0;
    double mFlowTolerance = 0.001;
    double mDBReadMs = 0;
    double mDBWriteMs = 0;
    int32_t mLoadTestRun = 0;
    int mSavedLowMem = 0;
    double mDrawAllMs = 0; // duration of the last DrawAll
    double mGetExtremMs = 0; // duration of the last GetExtrem
    double mSetNewPositionsMs = 0; // duration of the last SetNewPositions
    double mSetVisiblesMs = 0;     // duration of the last SetVisibles
    uint8_t mOpenHadFlds = 0; // columns the tables had before the structure update
    std::unique_ptr<GenFileParams> mGenData = std::make_unique<GenFileParams>();
    std::unique_ptr<CNetMngrData> mNetMngrData = std::make_unique<CNetMngrData>();
    // The graphic file's list blocks that no list holds yet, as last read.
    CGrafKeptLists mGrafKept;

private:
    int FailOpen();
    void BackupOnOpen();
    void OfferNetKonfig();
    int UpdateNetTables();
    // Asks for and runs the structure update of the tables against the
    // medium's masters: 0, or -1 when the tables could not be opened again.
    int UpdateTableStructures();
    // Fills the columns that the structure update added (TMESS, ISKW).
    void MigrateAddedFields();
    void FinishOpen();
    void ShowRecordCount();
    void SetFlowTolerance();
    void WriteLoadTestLine();
    void TouchMainFile();
    int ReadSecondPass(int overlay);
    void RepairHouses();
    void ReloadLinkDependents(uint16_t parent, bool hadData);
    void KeepParentsOfShownTypes();
    void CheckFldCounts();
    void CheckPointRuns();
    void ReadPictures();
    void RefreshWinsAfterOpen();
    void CreateManagers(int Count);
    void LinkPointClients(int Count);
    void LinkParents(int Count);
    void BuildDrawOrder();
    void BuildDBOrder();
    void BuildStrMngrs();
    // The link list of node manager Parent: 0 for 1, 1 for 37; -1 after
    // the report for any other.
    int StrMngrList(const CKyxObjArr* Parent) const;

    // The element managers this manager created, by index.
    std::array<std::unique_ptr<CKyxObjArr>, MAXMNGROBJCTS> mOwnMngrs;
    CObjSearchState mObjSearch;
    CObjSearchState mSavedObjSearch;
};

// The select-all command: asks text 3912 and selects every visible object
// on OK. 1 when selected, 0 when cancelled or no network manager exists.
int SelectAllAsk();

// The network manager; null while no object definitions are loaded.
extern CNetzManager* gNetzMngr;
// The table of the type for outside tables (EXTERNAL, manager 17).
extern CKyxDbObj* gExternalDB;

// 1 when a network is open.
int IsNetworkOpen();
// Flush of the open network (0 when none is open); the second entry is
// the same.
[[nodiscard]] int FlushNetwork();
[[nodiscard]] int FlushNetwork2();

// Set when a graphic file of a newer version or with an unknown type was
// read; saving then asks before overwriting. Cleared by every complete
// read or write of the network's graphic file.
extern int gGrafFileNewer;
// One manager tag of the binary network files: the type's ID tag as a
// 16-byte record, then the int32 end offset of the block (written as 0,
// filled in by WriteCurFPosAtFPos at EndOffsetPos). Reading sets Mngr;
// an unknown tag leaves it null after seeking to the end offset. 0 or -1.
[[nodiscard]] int ReadWriteMngrTag(int Write, CBinFile& File, CKyxObjArr*& Mngr, int64_t& EndOffsetPos,
                                   int32_t& EndOffset);
// 1 when the manager's objects are kept in the graphic file: it has
// objects, its type flag bit 5 is set and it is no DXF child.
int IsGrafFileMngr(const CKyxObjArr* Mngr);
// 1 when the manager has a block in the scenario file; 1 when it has one
// but its objects are not in memory although its table has records.
int IsScenesMngr(const CKyxObjArr* Mngr);
// The scenario file of the network: the network file of the type with
// extension "SCN"; empty without element types.
std::filesystem::path ScenesFilePath(const CNetzManager& Netz);
int NeededButNotInMem(const CKyxObjArr* Mngr);
// Writes a network file as a whole: Body writes into a temporary stream,
// and only when it returns 0 the bytes replace the file at Path. 0; -1
// when Body failed; an errno value when the file could not be replaced.
// On failure the old file is left as it was.
[[nodiscard]] int WriteNetFileAtomic(const std::filesystem::path& Path, const std::function<int(CBinFile&)>& Body);

// Brackets for direct access to the object arrays; both give N.
int LockHandles(int N);
int UnLockHandles(int N);

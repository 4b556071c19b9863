// The projects (layers) of a network: the project record with its stored
// and derived state, the map of the open network's projects by 16-bit ID,
// the lookups, the reading and saving of the whole list on the network's
// project table, the hierarchy with the states a project inherits, and the
// re-evaluation of every element after the list changed.
#pragma once

#include <atomic>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CDbObj;

// Stored flag bits of a project; the same bits, shifted by 4, are the
// layer flags in the layer word of an object.
inline constexpr uint32_t PRJ_VISIBLE = 0x1;
inline constexpr uint32_t PRJ_ACTIVE = 0x2;
inline constexpr uint32_t PRJ_LOCKED = 0x4;
inline constexpr uint32_t PRJ_DRAGLOCKED = 0x8;
inline constexpr uint32_t PRJ_SELLOCKED = 0x10;
inline constexpr uint32_t PRJ_TRANSP = 0x20;
inline constexpr uint32_t PRJ_SPECIALCONS = 0x40;
inline constexpr uint32_t PRJ_KEEPINMEM = 0x80;
inline constexpr uint32_t PRJ_HIDESCHEME = 0x100;
inline constexpr uint32_t PRJ_HIDETOPO = 0x200;
inline constexpr uint32_t PRJ_AUTOSHOW = 0x400;
inline constexpr uint32_t PRJ_FIXEDCOLOR = 0x800;
// Bits never read from the table: the layer dialog's hint (set for layers
// that objects use), the clipboard or import mark, the hierarchy bits, and
// the memory that the scheme or topographic hide bit took PRJ_VISIBLE away.
inline constexpr uint32_t PRJ_HINT = 0x2000;
inline constexpr uint32_t PRJ_MARKED = 0x4000;
inline constexpr uint32_t PRJ_HASPARENT = 0x8000;
inline constexpr uint32_t PRJ_HASCHILDREN = 0x10000;
inline constexpr uint32_t PRJ_ORPHAN = 0x20000;
inline constexpr uint32_t PRJ_SCALEHIDDEN = 0x40000;

// How many ancestors every walk up the hierarchy follows at most.
inline constexpr int PRJ_MAXDEPTH = 10;
// Separator between two titles of a full name.
inline constexpr char PRJ_NAMESEP = '\x15';
// The largest project ID; 0 means no project.
inline constexpr int32_t PRJ_MAXID = 65535;

// Calculation results kept per project; only the size of mSubNets is
// stored in the table.
struct CProjectResults {
    double mInflow = 0;
    double mOutflow = 0;
    int32_t mBoundErrP = 0;
    int32_t mBoundErrX = 0;
    int32_t mCalcErr = 0;
    int32_t mNodeCount = 0;
    std::unordered_set<uint16_t> mSubNets = std::unordered_set<uint16_t>(8);
};

// One project. Copies are deep (the sub-network set too).
struct CProjectRec {
    uint16_t mID = 0;          // key in the map; 0 means no project
    uint16_t mDefaultMngr = 0; // element type whose default layer this is; 0 any
    char mTitle[255] = {};
    char mKey[255] = {};
    char mComment1[255] = {};
    char mComment2[255] = {};
    char mRealisation[255] = {};
    char mGroup[32] = {}; // projects of one group are switched together
    uint32_t mFlags = PRJ_VISIBLE | PRJ_ACTIVE;
    int32_t mAutoScale1 = 0; // the scale range of PRJ_AUTOSHOW, either order
    int32_t mAutoScale2 = 0;
    // Colour number used with PRJ_FIXEDCOLOR (objects take the low 4 bits).
    int32_t mColor = 0;
    uint16_t mParentID = 0; // 0: top level
    // Derived: the ancestors' titles and the own one, how many ancestors
    // they are, and the low 16 flag bits combined with the ancestors'.
    char mFullName[255] = {};
    int32_t mDepth = 0;
    int16_t mEffFlags = PRJ_VISIBLE | PRJ_ACTIVE;
    CProjectResults mResults;

    // The flags read, and bits set, in one step: layer jobs of several
    // element types mark the same projects at the same time.
    uint32_t LoadFlags() const;
    void SetFlagBits(uint32_t mask);
    // Sets the key to the ID in the form "$%04d".
    void MakeKey();
};

// The IDs of pasted project records, one pair per record: the ID it had
// on the clipboard and the one it has in the list now.
struct CProjectIdMap {
    std::vector<uint16_t> OldIDs;
    std::vector<uint16_t> NewIDs;
};

class CProjectMap;
// The projects ordered by full name without regard to case; one entry per
// full name.
struct CFullNameLess {
    bool operator()(CProjectRec* a, CProjectRec* b) const;
};
using CSortedProjects = std::set<CProjectRec*, CFullNameLess>;

class CProjectMap {
public:
    using Map = std::unordered_map<uint16_t, CProjectRec>;

    CProjectMap() : mProjMap(8) {}
    CProjectMap(const CProjectMap& other);
    CProjectMap& operator=(const CProjectMap& other);

    int Count() const { return int(mProjMap.size()); }
    bool Empty() const { return mProjMap.empty(); }
    Map& Projects() { return mProjMap; }
    const Map& Projects() const { return mProjMap; }

    // The project with that ID, or null. Records keep their address while
    // others are added.
    CProjectRec* FindID(uint16_t ID);
    const CProjectRec* FindID(uint16_t ID) const;
    // The first project in iteration order whose title, respectively key,
    // equals the text exactly; the map's end when none does.
    Map::iterator FindTitle(const char* Title);
    Map::iterator FindKey(const char* Key);
    CProjectRec* FindKeyRec(const char* Key);
    // Adds a project and gives its record; an ID already present keeps its
    // record unchanged, which is given.
    CProjectRec* Add(uint16_t ID, const char* Title);
    // Inserts a copy of the record under its ID unless that ID is present.
    bool Insert(const CProjectRec& Rec);
    bool Erase(uint16_t ID) { return mProjMap.erase(ID) > 0; }
    // Empties the list (8 buckets) and forgets the warning about unknown
    // layers.
    void Clear();

    // An ID not in the map: 1 for an empty map, else the first ID after the
    // last project's in iteration order that is free (not necessarily the
    // smallest). With every ID in use, 0 (no project) after a trace line.
    uint16_t NextFreeID() const;
    // Projects whose flags have any bit of the mask; clears the bits of
    // the mask in every project.
    int CountFlag(uint32_t Mask) const;
    void ClearFlag(uint32_t Mask);

    // Reads the records of the open project table into the map (Write 0)
    // or writes every project as a new record (Write 1); with
    // readSingleRec only record RecNo is read. 0, or -1 when asked to write
    // a single record, when a record cannot be written, or when a record
    // cannot be read (it is left out).
    [[nodiscard]] int ReadWriteRecs(int Write, CDbObj* db, int readSingleRec, int32_t RecNo);
    // Reads the whole list from the table at Path into the emptied map
    // (Write 0) or saves the map into it (Write 1) through a copy of the
    // master template beside it that replaces the old table in one rename;
    // a network without a project table gets one in the program's own
    // layout when there is no template, an existing table is then kept.
    // Reading a table that cannot be opened leaves the map empty and gives
    // 0; a save that fails gives -1 and leaves the old table as it was.
    // A table that exists but could not be opened or read whole marks the
    // list as not read: saving it then writes nothing, tells the user which
    // table was kept and gives -1, so that the projects on disk are never
    // replaced by the part that could be read.
    [[nodiscard]] int ReadWrite(int Write, const char* Path);
    // Whether the last read found a table it could not read whole; only a
    // read (or ForgetUnreadTable, when the network is closed) changes it.
    bool TableUnread() const { return mTableUnread; }
    void ForgetUnreadTable() { mTableUnread = false; }
    // Opens the project table (null Path: the open network's) for reading,
    // or reading and writing; the caller owns the result. Null when the
    // file cannot be accessed (no message) or opened (text 2242).
    static CDbObj* OpenDb(int Write, const char* Path);
    // Makes an empty project table at Path when there is none (from the
    // master template, else in the program's own layout): 0 when the table
    // is there, -1 after the report.
    static int CreateTable(const char* Path);
    // The widths of TITEL, COMMENT1 and COMMENT2 of the open network's
    // table (0 for a missing column): 1, or 0 when it cannot be opened.
    static int GetFldLengths(int* TitleLen, int* Comment1Len, int* Comment2Len);
    // The record size of the open network's table, 0 when it cannot be
    // opened.
    static int GetDbHeader();

    // The default project of element type Typ (its automatic key; with a
    // Prefix the key and title "<Prefix>-<display name>"): *ID when that
    // project has the key, else the one found by key, else a new one with
    // the first free ID counting up from the number of projects + 1. The
    // ID is stored in *ID and given; -1 when no ID is free.
    int GetTypeProject(int Typ, uint16_t* ID, const char* Prefix);

    // Import and paste of projects.
    // The project of an imported element's layer reference Text: the
    // type's default project for a blank text, the project with that key,
    // the project whose ID is the number's low 16 bits, else a new
    // placeholder (PRJ_MARKED) keyed and titled Text whose ID is the
    // number, or a free ID for a text that is no number in 1 .. 65534
    // (traced). 0xFFFF after an internal error.
    int ImportLayerRef(int Typ, const char* Text, uint16_t* ID);
    // Merges the last record of the project table by key: 1 inserted (in
    // place of a placeholder with the same key, taking its ID), 0 when a
    // real project has the key, -1 when no record can be read.
    int ImportRec(CDbObj* db);
    // Merges the last record of the table by title: 1 inserted, 0 when a
    // project has the title (*NewID is its ID), -1 when no record can be
    // read. *OldID is the record's own ID.
    int MergeRec(CDbObj* db, uint16_t* OldID, uint16_t* NewID);
    // Appends one clipboard project record to the table and merges it by
    // title, dropping it again when it matched an existing project; entry
    // Index of the ID map gets the old and new ID. 0, or -1 when the bytes
    // do not fit the table or the record cannot be written or merged.
    int PasteRec(const char* Bytes, int Length, CProjectIdMap& IdMap, CDbObj* db, int Index);
    // Copies the stored records of the marked projects from the open
    // network's table into Buffer (MaxSize bytes): 0, or -1 when the table
    // does not open or a record does not fit (internal error).
    int CopyMarkedRecs(char* Buffer, int MaxSize);
    // Imports the projects of a network the user chooses into the open
    // network's table (keys stay out, titles match, IDs kept unique) and
    // reads the list again: 0 when cancelled, the network is open
    // read-only or its table cannot be opened, else the layer window's
    // refresh result.
    int ImportFromNet();

    // Hierarchy and derived state.
    // Fills FullName, Depth and EffFlags of the record.
    void MakeFullName(CProjectRec& Rec) const;
    // Recomputes the derived bits and full names at the current view: 1
    // when the scheme or scale rules changed any project's flags.
    int UpdateStati();
    // The same at scale number M with the schematic display on or off.
    int UpdateStati(int32_t M, int Scheme);
    // Sets PRJ_ORPHAN on the projects whose parent is a key of Deleted and
    // clears it on all others.
    void MarkOrphans(const CProjectMap& Deleted);
    // 1 when ID is an ancestor of the record within 10 levels.
    int IsChildOf(const CProjectRec& Rec, uint16_t ID) const;
    // The inverted and-ed visible and active bits and the or-ed lock bits
    // of the record's ancestors (bits 16..31 always set).
    uint32_t ParentStati(const CProjectRec& Rec) const;
    // Every record, ordered by full name; valid until the map changes.
    void GetSorted(CSortedProjects& Out);

    // The re-evaluation of every element after the list changed, against
    // the list as it was (may be null).
    void ReadAllProjectStati(const CProjectMap* oldProjList);

    // 1 the first time it is asked since the list was cleared (a reference
    // to an unknown layer is shown once per network), then 0.
    int TakeUnknownLayerWarning();
    // Asks whether the layer window needs an update after the list's
    // layers changed, and forgets the request: 1 once after each
    // MarkLayerWinUpdate, else 0.
    int TakeLayerWinUpdate() { return mLayerWinUpdate.exchange(0); }
    void MarkLayerWinUpdate() { mLayerWinUpdate = 1; }

private:
    Map mProjMap;
    std::atomic<int> mUnknownLayerWarned{0};
    std::atomic<int> mLayerWinUpdate{0};
    bool mTableUnread = false;
};

// ImportFromNet on the open network's list; 0 without an open network.
int ImportProjects();

// Whether a full name sorts before another, without regard to case; the
// full names of both are made afresh first.
bool CompareFullNames(CProjectRec* a, CProjectRec* b);

// The scale number of the project scale rule: S * K / F truncated toward
// zero, K 1000 for lengths in metres, else 1,000,000.
int32_t ProjectScaleNumber(double S, int LengthInMetres, double F);

// Replaces a project number text (buffer of at least 255 bytes) by the
// title of that project of the open network (OEM umlauts converted) and
// gives 1; a number whose low 16 bits are 0 gives an empty text and 1; an
// unknown number or no open network leaves the text and gives 0.
int ProjectIdToTitle(char* text);

// The current layer: the decimal ID held as the current entry of the layer
// catalogue table, 0 for none; setting 0 empties the entry.
int CurrentLayerID();
void SetCurrentLayerID(int ID);

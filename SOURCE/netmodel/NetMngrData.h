// The data record of the open network, CNetMngrData: the project map, the
// network border, the style display setting, the per-open state of the
// identifier index, the largest status value, and the two tables of old
// type codes (consumers and pipes) that older networks kept in their TYP
// fields. The old type tables travel in the network's configuration file
// as one fixed block of ten 36-byte entries per table.
#pragma once

#include "SOURCE/base/WRect.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/ObjRef.h"

#include <array>
#include <atomic>
#include <cstdint>

class CBinFile;
struct dfile;

// Entries of the old consumer and pipe type tables (the end entry besides).
inline constexpr int MAXABNTYP = 10;
inline constexpr int MAXSTRTYP = 10;
// Bytes of one entry in the configuration file, and of both tables there.
inline constexpr int kOldTypEntryBytes = 36;
inline constexpr int kOldTypesBlockBytes = (MAXABNTYP + MAXSTRTYP) * kOldTypEntryBytes;

// One entry of an old consumer or pipe type table.
struct OldAbLeiTyps {
    char Name[20] = {}; // at most 19 characters
    char Code[8] = {};  // upper case, at most 6 characters
    int32_t LeiFlag = 0; // pipe types: the replacing layer gets the pipe layer flag
    int32_t AbnFlag = 0; // consumer types: the replacing layer gets the consumer layer flag
};

// Set when the old type tables were read from the network's configuration
// file; the static old-types table is then no longer read.
extern int gOldTypesFromKnf;

// The largest height-gauge value of the nodes read (reader threads raise
// it); back to 0 when a network is opened.
extern std::atomic<int32_t> gMaxKnoHP;

class CNetMngrData {
public:
    // An empty project map, a zero border of kind 1, style display
    // setting 3, empty old type tables and everything else 0.
    CNetMngrData();

    // The network's project list.
    CProjectMap& ProjectMap() { return mProjectMap; }
    CProjectMap mProjectMap;
    // The network border (world rectangle of kind 1).
    CWRect Border;
    // The display setting of the style layer.
    int32_t mStyleDisplay = 3;
    // Set when pipes keep the colour of their own colour style although
    // node colours are carried onto pipes.
    int32_t mStrOwnColors = 0;

    // The current group: new drawing objects join this object.
    CObjRef mCurGroup;

    // Set when a table would need more scene fields than it can hold; while
    // set, the scene operations of the calculation give up.
    int32_t mCutSceneFlds = 0;
    // The changed state of the network's data (the last non-zero one set).
    int32_t mNetChanged = 0;
    // The largest status value read from the element tables; reader
    // threads raise it at the same time.
    std::atomic<int32_t> mMaxStatus{0};
    // Raises mMaxStatus to Value (an atomic maximum).
    void RaiseMaxStatus(int32_t Value);
    // Sub-networks of the last calculation: 0 before its results come
    // back, raised by every sub-network number they carry.
    int32_t mSubNetCount = 0;

    // Per-open answers of the identifier index: duplicate IDs and
    // unresolved links go to the log instead of being asked about, and the
    // length plus one of the longest ID filed. Cleared when a network opens.
    int32_t mDupIDsToLog = 0;
    int32_t mBadLinksToLog = 0;
    int32_t mMaxIDLen = 0;
    // A damaged graphic file has been reported (text 2697).
    int32_t mGrafFileWarned = 0;
    // The nodes' display class for the whole network: 0 no symbols, 2 mini,
    // 3 standard, 4 several classes at once. Written by the node size pass.
    int32_t mKnoDisplayClass = 0;
    // The display class at the graphic window's last paint; -1 until the
    // opened network is first painted. A paint that finds it changed redraws
    // everything.
    int32_t mKnoDisplayClassPainted = -1;
    // The question about nodes without a name was answered for this network.
    std::atomic<int32_t> mBlankNameAsked{0};
    // The length of the longest node name read (reader threads raise it).
    std::atomic<int32_t> mMaxKnoNameLen{0};
    // The invalid-reference question of the node references was answered
    // with "do not warn again" for this network (reader threads read it).
    std::atomic<int32_t> mRefQuestionOff{0};
    // Do-not-ask-again answers of pipe-dependent objects: a record naming
    // a parent type its object may not have, and a chain holding an object
    // of another manager.
    std::atomic<int32_t> mBadParentOff{0};
    std::atomic<int32_t> mForeignChainOff{0};
    // ... and for bad object relations (ReportBadRelation).
    std::atomic<int32_t> mBadRelationOff{0};
    // Links whose flow is below this show no flow direction.
    double mMinArrowFlow = 0;
    // Flows may be shown per second (LITERSEKND of the program's first
    // static table); only then is an older network asked for its flow unit.
    int32_t mLiterSeknd = 0;
    // The question whether the pipe-valve table should be made was put
    // during this open (old in-record valves).
    int32_t mHysTableAsked = 0;
    // Clears the per-open values above.
    void ClearOpenState();

    // The old consumer and pipe type tables: ten entries and an end entry
    // whose name is empty.
    std::array<OldAbLeiTyps, MAXABNTYP + 1> mOldAbnTyps{};
    std::array<OldAbLeiTyps, MAXSTRTYP + 1> mOldLeiTyps{};
    // Entry i (0 .. 10); another i is an internal error and null.
    OldAbLeiTyps* OldAbnTyp(int i);
    OldAbLeiTyps* OldLeiTyp(int i);

    // Fills both old type tables from the static old-types table (pipe
    // types from records 0-9, consumer types from 10-19), first bringing a
    // table of fewer than 20 records to that layout. Nothing is read when
    // the configuration supplied the tables. 0, or -1 for a null table.
    int ReadOldTypes(dfile* Table);
    // Moves the first ten entries of each table (consumers first, 360
    // bytes each) through a configuration file. With OptionWord 1 both
    // blocks are skipped. Reading sets gOldTypesFromKnf. 0, or -1 after a
    // failed transfer (reported with the file's name).
    [[nodiscard]] int ReadWriteOldTypes(int Write, CBinFile& File, int32_t OptionWord);
};

// What the reorganisation of a network remembers between its passes: the
// run's state record gReorData with its options, answers and counters, the
// entry records of its name, id and house indexes, the per-type field maps
// and the key texts that name a link by its two end nodes.
#pragma once

#include "SOURCE/netmodel/NameHash.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/objects/WorldPoint.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class CDbObj;

// The options of a run, in the order the import settings store them.
struct ReorOptions {
    int16_t connectFreeEnds = 0;  // connect free link ends without asking
    int16_t houseIds = 0;         // generate missing house ids without asking
    int16_t connectFreeEnds2 = 0; // as connectFreeEnds, set by callers only
    float tolerance = 0.1f;       // search radius for the nearest node
    int32_t createNodes = 0;      // a new node where none lies within reach
    char prefix[32] = {};         // name pattern of new nodes (OEM)
    int32_t layers = 0;           // connect only to nodes on the link's layer
    int32_t zones = 0;            // connect only to nodes in the link's zone
};

// The flags of the PARALLEL numbers between two nodes.
inline constexpr int kReorParallelFlags = 10;

// One element of an index.
class CReorEntry {
public:
    // Everything zero but the key, the number and the kind.
    CReorEntry(std::string_view key, int32_t number, int16_t kind);

    const std::string& Key() const { return mKey; }
    const std::string& KnoName() const { return mKnoName; }
    // Keeps a node name of at most 22 characters: 0; a longer one is
    // refused with message 1864 and the name stays empty: -1.
    int SetKnoName(std::string_view name);

    // Whether PARALLEL value p is taken between the entry's two nodes; a
    // value outside 0 to 9 counts as taken, so it is never given out again
    // and the link that holds it keeps it.
    bool ParallelUsed(int64_t p) const;
    // Marks p as taken; values outside 0 to 9 have no flag.
    void MarkParallel(int64_t p);

    int16_t kind = 0;
    int32_t number = 0;
    std::array<int16_t, kReorParallelFlags> parallelUsed{};
    int32_t curvePointCount = 0;
    int32_t firstCurveOrder = 0;
    int32_t lastCurveOrder = 0;
    CWorldPoint point1;
    CWorldPoint point2;
    int32_t firstCurveRec = 0;
    int32_t lastCurveRec = 0;
    int32_t consumerCount = 0;
    // Link ends resolved to a node; for id entries the resolved-ends flags
    // (bit 0 start, bit 1 end).
    int32_t linkCount = 0;
    int32_t supply = 0;

    static constexpr size_t kMaxKnoName = 22;

private:
    std::string mKey;
    std::string mKnoName;
};

// A hash index of entries keyed by their key without regard to the case of
// a-z. Duplicate keys are stored; a lookup gives the entry stored first.
// Entries keep their place in memory until the index is cleared.
class CReorIndex {
public:
    CReorIndex();
    CReorEntry& Add(CReorEntry entry);
    CReorEntry* Find(std::string_view key);
    // Removes every entry and starts again with 8 buckets.
    void Clear();
    size_t Size() const { return mEntries.size(); }
    // Every entry in the order stored.
    std::deque<CReorEntry>& Entries() { return mEntries; }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return NameHash(key); }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return NamesEqualNoCase(a, b) != 0; }
    };
    std::deque<CReorEntry> mEntries;
    std::unordered_map<std::string, size_t, KeyHash, KeyEqual> mFirst;
};

// The element types a run can hold field maps for.
inline constexpr int kReorMaxTypes = 128;

class CReorData {
public:
    // Starts a run: everything but the options back to its start value;
    // nonInteractive when the caller passed options.
    void Init(int nonInteractiveRun);
    // The answers that hold for one pass only.
    void ResetPassAnswers();
    // 1 when the run found something the user should look at.
    int HasProblems() const;

    int nonInteractive = 0;
    int deleteAllDuplicates = 0;
    int keepAllOrphans = 0;
    int logEventWritten = 0;
    int interpolate = 0;
    int consumerOffsetAnswer = -1; // -1 ask, 1 yes, 0 no
    int loopAnswer = 0;            // 0 ask, 1 delete all, -1 keep all
    int houseIdAnswer = -1;        // -1 ask, 1 generate, 0 no
    int dontAskParallel = 0;
    int dontAskNameLength = 0;
    int danglingNameAnswer = -1; // -1 ask, 1 clear, 0 keep
    int badClientTypeAnswer = -1; // -1 ask, 1 delete all, 0 keep all
    std::string netName;
    std::string dir;
    int32_t houseIndexMisses = 0;
    int16_t firstDupIdKind = 0;
    int32_t firstDupIdNo = 0;
    int32_t freeLinkEnds = 0;
    // The extremes start beyond every coordinate, so that networks whose
    // coordinates are all negative get their true extent.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    int32_t packedAway = 0;
    int32_t orphansDeleted = 0;
    int32_t loopsDeleted = 0;
    int32_t dupNodesDeleted = 0;
    int32_t danglingNames = 0;
    int32_t danglingClientIds = 0;
    int32_t badClientTypes = 0;
    int32_t danglingNamesCleared = 0;
    int32_t idsCreated = 0;
    int32_t duplicateIds = 0;
    int32_t snapConnected = 0;
    int32_t snapCreated = 0;
    ReorOptions options;

    CReorIndex nameIndex;
    CReorIndex idIndex;
    CReorIndex houseIndex;
    // The network's id list (kind, number and name per entry).
    CAVLSet idList;

    // Catalogue references, each resolved against the table it is used on;
    // emptyRef stands for a missing third key field.
    CFldRef emptyRef;
    CFldRef HAUSINDEX{"HAUSINDEX"};
    CFldRef KNICKNO{"KNICKNO"};
    CFldRef KKSNAME{"KKSNAME"};
    CFldRef KKSNO{"KKSNO"};
    CFldRef PZONE{"PZONE"};

    std::array<std::unique_ptr<CFldMap>, kReorMaxTypes> FldMap;
};

extern CReorData gReorData;

// The field map of typ's table, made once per run from the type's
// descriptor and resolved against table: 1 when a map exists afterwards
// (also when it existed before), else 0.
int ReorgSetFldMap(int typ, CDbObj* table);
// typ's map; a missing one is an internal error and gives null.
CFldMap* ReorgFldMap(int typ);
int ReorgHasFldMap(int typ);
void ReorgFreeFldMaps();

// Stores kind and number into the id list's entry of key, when the list
// has one.
void ReorgSetIDListEntry(std::string_view key, int16_t kind, int32_t number);

// "name1 name2 parallel" ("0" for an empty parallel text) when both names
// are given, else empty.
std::string BuildStrKey(std::string_view name1, std::string_view name2, std::string_view parallel);
// BuildStrKey of the current record's two name fields and its parallel
// field (a missing field and the value 0 both give "0").
std::string BuildStrKeyFromRec(CDbObj* table, CFldRef& name1, CFldRef& name2, CFldRef& parallel);
// The key of the current link record that does not depend on its
// direction: the name of the end with the larger node number first.
std::string ReorgStrKey(CDbObj* table, CFldMap& map);

// Record access by field reference; a field the table lacks reads 0 (or
// an empty text) and is not written.
int32_t lGetFld(CDbObj* table, CFldRef& ref);
double dGetFld(CDbObj* table, CFldRef& ref);
std::string sGetFld(CDbObj* table, CFldRef& ref);
// Field values of record rec (0 when the record cannot be read), and a
// value put into it (nothing when it cannot be read).
int32_t lGetRecFld(CDbObj* table, int32_t rec, CFldRef& ref);
int iGetRecFld(CDbObj* table, int32_t rec, CFldRef& ref);
double dGetRecFld(CDbObj* table, int32_t rec, CFldRef& ref);
int bGetRecFld(CDbObj* table, int32_t rec, CFldRef& ref);
void dPutRecFld(CDbObj* table, int32_t rec, CFldRef& ref, double value);
void PutFld(CDbObj* table, CFldRef& ref, double value);
void PutFldText(CDbObj* table, CFldRef& ref, std::string_view text);

// Importing the archived results of the dynamic-simulation module over a
// time window into the result tables: which objects are wanted (the record
// maps), the presorted day files, the step files, and the appending of one
// archive row to a result table column by column.
#pragma once

#include "SOURCE/calcctl/ArchiveScan.h"

class CDbObj;
class CFldMap;
class CGraficObjwDB;
struct FldMatch;

// 1 while a window import runs; the background reader of received result
// sets does not start meanwhile.
extern int gArchiveImportRunning;

// The wanted objects of every archive type: those whose SWMMPRINT column
// says so, and the general parameters while their time chart is open.
// Entries counts the keys, types the types with a key. 0.
int BuildArchiveRecMap(ArchiveRecMaps& maps, int* entries, int* types);
// Imports the window for one object, or for every flagged object.
// 0, or -1 when nothing was selected or the archive could not be scanned.
int ImportArchiveWindow(const std::tm& from, const std::tm& to, CGraficObjwDB* obj);
// The time chart's import: the window texts parsed, the window imported
// and the table editors refreshed. 0, or -1 when a text is no time.
int ImportArchiveForChart(CGraficObjwDB* obj, const char* fromText, const char* toText);
// The time charts' archive range (the option texts SEChartBegin and
// SEChartEnd) imported for one object or all: ImportArchiveForChart's
// result; nothing (-1) when either text has fewer than three date parts.
int ImportVoskArchiveRange(CGraficObjwDB* obj);
// Reads the presorted files of one type and day; 1 when every file covered
// the day (up to the window end) completely, else 0. *end is the stamp up
// to which the files delivered rows; *count the files read.
int ReadPreSortedArchive(const std::tm& day, const std::tm& from, const std::tm& to, ArchiveRecMaps& maps,
                         int type, const char* dayText, const std::filesystem::path& sortedDir, int* count,
                         double* end);
// Appends the rows of one presorted file that lie in the window: 1 or -1.
int ImportSortedArchiveToResult(const std::filesystem::path& path, int type, ArchiveRecEntry& entry,
                                const std::tm& from, const std::tm& to);
// Appends every wanted object's row of one step file: 1 or -1.
int ImportArchiveFile(const std::filesystem::path& folder, const char* file, int type, const char* stamp,
                      ArchiveRecMaps* maps, int generalParams);
// 1 when the entry has no row yet or the current archive row's TIME is
// newer than its last stamp.
int IsArchiveRowNewer(CDbObj& arcDB, CFldMap& arcMap, const ArchiveRecEntry& entry);
// Appends the current archive row to the target table through the
// transfer map (one entry per target column): 0 or -1.
int AppendArchiveRecord(CDbObj& netDB, CDbObj& arcDB, CFldMap& netMap, CFldMap& arcMap, const FldMatch* transfer,
                        int type);

// The state of a running network compaction that the structure comparison
// and the table rebuild read: the identifying lengths the compacted tables
// need, the longest value of every column of every element type, the
// choice of widths and the switch that deletes unused columns. Outside a
// compaction the lengths are 0 and the map is empty.
#pragma once

#include <map>
#include <string>

// Longest text of every identifier column (ZOLVEXID, CLIENTID, CLIENT2ID)
// and of every node-name column (KNAM/ANFNAM, ENDNAM) over all tables.
extern int gCompactIdLen;
extern int gCompactNameLen;
// Element type -> (column name -> length of its longest value); a column
// that holds only empty texts or zeros has no entry.
extern std::map<int, std::map<std::string, int>> gAllObjFldLenMap;
// 0 columns back to the master's width unless a value needs more, 1 every
// column to its minimum, 2 widths kept.
extern int gCompactChoice;
// Whether columns that never hold a value are deleted.
extern int gCompactDelUnused;

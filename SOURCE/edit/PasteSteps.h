// The steps every paste of network objects takes around its passes, the
// clipboard paste and the merge of another network's tables alike.
#pragma once

#include <cstdint>
#include <string>

class CKyxObjArr;
class CLogFile;

// The open network's element manager x, or null for none or outside
// 1 .. mMaxObj (stored manager numbers come from the pasted data).
CKyxObjArr* PasteMngr(uint16_t x);

// Ends a paste before its passes: shows message textNo (none for 0),
// clears the paste flag and frees the number map. Always -1.
int AbortPasting(int textNo);

// Makes manager x ready to receive pasted objects; of the project table
// only its table is opened. 0, or -1 after message 2133 (the paste ended).
// anyLoaded receives 1 when the manager's objects had to be loaded.
int PreparePasteMngr(uint16_t x, int* anyLoaded);

// Ends a paste after its passes: closes the project table when projects
// came in, clears the flag and the map, deletes what a paste with
// replacement (mode 1) found missing, writes the report and brings the
// selection, the visible objects, the editors, the layer window and the
// standard mode up to date. summary receives the report's summary.
void EndPastePasses(bool projectsCame, int mode, CLogFile& log, std::string& summary);

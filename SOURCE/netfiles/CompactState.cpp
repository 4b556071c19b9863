// The compaction state: nothing runs at program start.
#include "SOURCE/netfiles/CompactState.h"

int gCompactIdLen = 0;
int gCompactNameLen = 0;
std::map<int, std::map<std::string, int>> gAllObjFldLenMap;
int gCompactChoice = 0;
int gCompactDelUnused = 0;

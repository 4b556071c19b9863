// The element managers of three files of the open network that the rest
// of the program reaches through a global: the scenario file (type 30),
// the network's text file (type 66) and its list file (type 100). Each
// manager sets its global when the network manager makes it; the network
// manager clears them again when it is destroyed.
#pragma once

class CKyxObjArr;

extern CKyxObjArr* gScenesFileMngr;
extern CKyxObjArr* gTextFileMngr;
extern CKyxObjArr* gListFileMngr;

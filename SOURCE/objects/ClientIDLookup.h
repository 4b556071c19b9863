// The lookups that the client-identifier files share: the element manager
// and the type descriptor of a manager index of the open network.
#pragma once

#include <cstdint>

class CElementDesc;
class CKyxObjArr;

// The manager of typ when typ is 1 .. the network's last manager, else null.
CKyxObjArr* ClientMngr(uint16_t typ);
// The descriptor of typ: its manager's, else the element manager's (the
// empty descriptor for a bad type).
CElementDesc* ClientTypeDesc(uint16_t typ);

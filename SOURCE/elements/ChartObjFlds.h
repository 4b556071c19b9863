// The columns of a chart object's record: the two lines' kind letters,
// quantity letters and colours.
#pragma once

#include "SOURCE/tables/CFldRef.h"

namespace chartobj {

inline CFldRef CHAFLDTYP1("CHARTTYP1");
inline CFldRef CHAFLDTYP2("CHARTTYP2");
inline CFldRef CHAFLDDATA1("DATA1");
inline CFldRef CHAFLDDATA2("DATA2");
inline CFldRef CHAFLDCOLOR1("COLOR1");
inline CFldRef CHAFLDCOLOR2("COLOR2");

} // namespace chartobj

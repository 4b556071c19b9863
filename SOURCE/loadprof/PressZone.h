// The pressure zone of houses, meters and pipes in the keys of the
// consumption distribution: with the option to assign by pressure zone,
// a record outside the standard zone carries its zone in its key.
#pragma once

#include <string>

class CDbObj;

// 0 unless AssignByPressZone is set; then 1 when the current record's
// PZONE differs (case ignored) from the standard pressure zone.
int OutsideStandardPressZone(CDbObj* Table);
// Key, with the zone of the current record's column Field appended when
// AssignByPressZone is set and the zone is not the standard one.
std::string AppendPressZone(CDbObj* Table, const char* Field, const std::string& Key);

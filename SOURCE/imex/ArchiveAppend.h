// Appending the rows of an archive table to an element table of the open
// network, the measurement data among them.
#pragma once

#include <cstdint>

class CDbObj;
class CFldMap;

// Appends every record of source to the open table of element type typ,
// the columns matched by name: 0; -5 when a record cannot be appended, -6
// when it cannot be written; -1 when the type's table is not open.
int AppendTableToNet(CDbObj* source, uint16_t typ);
// Links a measurement-data record to its measuring point through the
// source record's client reference: 1 when linked, else 0. The measuring
// points' lookup by client reference is not built yet: the record is left
// as it is, the trace file says so and the result is 0.
int LinkMeasurePoint(CDbObj* source, CDbObj* table, CFldMap* fldMap);

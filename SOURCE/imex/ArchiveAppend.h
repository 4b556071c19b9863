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
// Completes the MESSPUNKT column of a measurement-data record in table
// from the measuring point that the current record of source names by its
// client reference (CLIENTID, else CLIENTNO; CLIENTTYP, when given, must
// be the measuring points' type): the point's own MESSPUNKT text. 1 when
// the record was linked; 0 when table has no MESSPUNKT column, the
// reference names no measuring point or the point has no name.
int LinkMeasurePoint(CDbObj* source, CDbObj* table, CFldMap* fldMap);

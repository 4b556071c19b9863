// The network-wide index of ZOLVEX IDs: the ZOLVEXID text of every object
// whose type has that column, with the object's manager index and number,
// so that objects can be found by identifier. Identifiers are indexed on
// the calling thread; the collector threads of a network read, the ID
// names of types without the column and the local IDs come with the
// network reading.
#pragma once

#include <cstdint>

class CDbObj;
class CGraficObjwDB;

// Set by callers that register a new object's identifier themselves.
extern int gSkipIDRegistration;
// Set while a network is being opened.
extern int gReadingNetwork;

// Registers the identifier of obj whose record is current in table; 0, or
// -1 for a duplicate identifier (the first object keeps it). A read-only
// network registers nothing.
int RegisterObjID(CGraficObjwDB* obj, CDbObj* table);
// RegisterObjID with the object's own table.
int AddObjZOLVEXID(CGraficObjwDB* obj);
// Removes the object's identifier (its current ZOLVEXID text); 1 when
// removed, else 0.
int RemoveObjZOLVEXID(CGraficObjwDB* obj);
// The object with this identifier, or null (also for a blank text).
CGraficObjwDB* FindObjByZOLVEXID(const char* id);
// Gives a new object its ZOLVEX ID. Making new identifiers comes with the
// network reading: traced, and -1.
int RegisterNewObjZOLVEXID(CGraficObjwDB* obj);
// Empties the index; 0.
int ClearIDIndexes();

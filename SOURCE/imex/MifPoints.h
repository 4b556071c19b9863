// The points of a receiving element as the MapInfo and shapefile imports
// give them: the position and second point of an element (or the numbered
// points of a drawing object), and a pipe's bends as new records of the
// internal side's bend table.
#pragma once

class CFldMap;
class CIMEXTable;

// Point K (from 0) of the element in record RecvPos of Table: drawing
// objects take fields "X<K+1>"/"Y<K+1>" (and PNTCOUNT = K + 1 when both
// exist); other elements take point 0 as XRECHTS/YHOCH and a later point
// as XRECHTS2/YHOCH2, or, without those, as the new midpoint of
// XRECHTS/YHOCH (a coordinate 0 changes nothing). Map is the table's
// field map (null: the fields by name). Each field only when the table
// has it. 0, or 1 for a point with a coordinate 0, which the reader
// counts.
int SetMIFPoint(CIMEXTable* Table, int* RecvPos, CFldMap* Map, double X, double Y, int K);
// A bend (X, Y) with the running number K of the pipe in record RecvPos of
// PipeTable, appended to the bend table of the same exchange network
// (opened against Sender when it is not open yet) and written. 0, or -1
// (asserted when the network has no bend table).
int AddMIFBend(CIMEXTable* PipeTable, CIMEXTable* Sender, int* RecvPos, int K, double X, double Y);

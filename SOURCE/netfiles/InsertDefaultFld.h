// Adding a column that an element type's field definitions describe to
// the type's open table, keeping every record.
#pragma once

class CKyxObjArr;

// Adds the column of field-map entry `entry` of mngr's table, with the
// type, width and decimals of the type's field definition of that name,
// rebuilds the table with it and opens it again. 0 done or the column is
// there already; -1 when no definition names it, the table could not be
// rebuilt or opened again (the table then stays as it was, when it can be
// opened).
int InsertDefaultFldInDBF(CKyxObjArr* mngr, int entry);

// Operations over the objects related to an object through the parent
// types of the element types.
#pragma once

class CWRect;

// Widens rect by the value texts of links: only while value texts are
// shown and the manager's type is a link type; the room follows from the
// entries of the table's plot-field list and the value-text size.
void AddDataBoxSpace(int mngr, CWRect& rect);

// Marking objects that share a property: the sub-network number, area or
// zone text, or, for cadastral updates, a map sheet and a change between
// two dates.
#pragma once

// The criteria of MarkObjects.
inline constexpr int MARK_BY_NETZNR = 1;
inline constexpr int MARK_BY_GEBIET = 2;
inline constexpr int MARK_BY_CHANGE = 3;
inline constexpr int MARK_BY_ZONE = 4;

// Walks every manager with a table. Kinds 1, 2 and 4 compare the trimmed
// column text with text, ignoring case; kind 3 asks for the device band
// (yMax, yMin, xMin, xMax) and a record change day strictly between
// dayFrom and dayTo. markMode 1 marks every active object that does not
// match (and unmarks the matching ones); markMode 0 selects the matching
// ones, or with narrow deselects the selected ones that do not match.
// Without narrow every selection is cleared first. 0.
int MarkObjects(int kind, int markMode, int dayFrom, int dayTo, int yMax, int yMin, int xMin, int xMax,
                const char* text, int narrow);
// The mark dialog's action: selects the objects that match every chosen
// criterion (sub-network, zone, area) and activates the graphic window.
void MarkByDialog();
// The cadastral update marking: dialog 129, then every object outside the
// sheet or not changed between the two dates is marked, and the view
// zoomed to the sheet.
void MarkCadastreUpdate();

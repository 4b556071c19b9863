// The linked node editor and the editor's answer to new elements.
#pragma once

// The editor command that links the open node editor to the current
// editor of links, node-dependent elements or houses (texts 1615, 1616
// and 1617 when that is not possible; for links the user chooses the
// node). 0, or -1 when nothing was linked.
int LinkNodeEdiWin();

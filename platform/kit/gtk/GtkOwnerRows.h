// Owner-drawn rows of GTK list boxes: a tree-view column whose cell
// renderer paints each row with the program's painter, the kit point of a
// click into such a row, and the theme painters of check boxes and push
// buttons inside rows.
#pragma once

#include "platform/kit/Core.h"

#include <gtk/gtk.h>

namespace kit::detail {

// The column that paints the rows of owner-drawn list `ctl`.
GtkTreeViewColumn* MakeOwnerRowColumn(WINDOW ctl);
// The kit point (list pixels from the kit's top row) of a click `yInCell`
// pixels below the top of row `row`, x pixels from the list's left edge.
PNT OwnerRowClickPoint(WINDOW ctl, int row, int yInCell, int x);
// Installs the theme's check boxes and buttons for rows.
void InstallGtkOwnerRows();

} // namespace kit::detail

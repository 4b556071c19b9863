// Closing the catalogue tables when a network is opened or closed.
#pragma once

// Closes the table-editor windows on catalogue files and every catalogue
// table's dialog and table.
void CloseAllTypeTables();

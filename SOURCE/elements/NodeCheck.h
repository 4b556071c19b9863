// The node check of the node manager and its settings dialog.
#pragma once

// Runs the node check with the current gCheckNodes settings: near nodes,
// nodes on pipes they do not end at and pipes of a node that disagree in
// the chosen column, written to the node-check protocol (text 3588, 3604,
// summary 3545) and into the nodes' LINKERR column. The error count, or
// -1 when the node marks could not be written.
int RunNodeCheck();

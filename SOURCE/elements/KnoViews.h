// What the view passes ask of the node managers (nodes, manager 1, and
// house nodes, manager 37): the node sizes at the current scale and the
// visibility of nodes derived from the links that end at them. Both come
// with the node and link classes; until then they change nothing and say
// so with -1.
#pragma once

class CKnoArr;

// Recomputes the node sizes of the manager for the current view: -1 and a
// trace line, nothing changed.
int CalcKnoSizes(CKnoArr* knoArr);
// Derives the nodes' visibility from their links: -1 and a trace line,
// the nodes keep the visibility of their own pass.
int KnoVisiblesFromLinks(CKnoArr* knoArr);

// Symbols of a given kind drawn by the template objects of the node,
// regulator and in-line object types, for samples outside the network
// (the symbol legend of a plot).
#pragma once

class CHysObj;
class CInLineStrDepObj;
class CKnoObj;
class CStrObj;

// Draws the node as its round symbol of kind 1..6 at its position, sized
// by the special-node size: for the call the node carries that symbol code
// and a plain symbol's display class. 1 when a symbol was drawn, else 0.
int DrawNodeSymbolKind(CKnoObj* node, int kind, int erase);

// Binds the shared part record to the straight sample line from (x1, y) to
// (x2, y) with its symbol of half size `half` in the middle; the cached
// link is forgotten, so that the next binding of a real link computes its
// own geometry.
void BindSampleLine(int x1, int x2, int y, int half);
// Draws the link's regulator-type symbol of kind 1..7 on the line bound in
// the shared part record, with the line beside it; the result of the
// symbol's drawing.
int DrawLinkSymbolKind(CStrObj* link, int kind, int erase);

// The fitting's symbol of kind 2..9 centred at the device point (x, y),
// `size` long along a horizontal stub of the pipe, in the pipe's line
// width: the template pipe has no ends to place a fitting on, so the
// fitting is drawn on a sample line bound in the shared part record, as a
// fitting on a straight pipe is. The fitting's kind and position are put
// back afterwards. 0, or -1 (nothing drawn) for another object, no pipe or
// another kind.
int DrawInLineSymbolKind(CInLineStrDepObj* obj, CStrObj* pipe, int kind, int x, int y, int size);

// Draws the fitting's symbol of its kind in the gap of the sample line
// bound in the shared part record (BindSampleLine), across a pipe line of
// width pipeWidth. 0.
int DrawFittingOnSampleLine(CHysObj& fitting, int pipeWidth);

// Bringing an object into view in the main map window and highlighting it.
#pragma once

class CCoreGraficObj;

// Highlights obj as the current object of the main map window. obj must
// be given with an object number and a manager index (else the assertion
// and nothing happens). The view change that brings it into sight comes
// with the map window's zooms; until then the trace file says so. With
// openEditor the table editor is asked to show its record. 0, or -1 when
// nothing was shown.
int ShowObjectInGrafWin(CCoreGraficObj* obj, int unused, int openEditor, long editorArg);

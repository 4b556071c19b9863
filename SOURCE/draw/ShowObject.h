// Bringing an object into view in the main graphic window and
// highlighting it.
#pragma once

class CCoreGraficObj;

// Shows obj, which must be given with an object number and a manager
// index (else the assertion and nothing happens): the view fits the whole
// network, then zooms to the object (its linked object, or the pipe it
// lies on) with a margin; with the option ShowObjNoZoom the zoom level is
// kept and the object only centred, and holding Ctrl inverts the option;
// a point object ends at the scale 1 : ShowObjScale, a measuring point
// shows with the object it belongs to. A pipe is selected. Then a hidden
// project part of the object is shown when the user agrees, and the
// object is highlighted. The online-map flag, the scroll flag and the
// recent views are as before afterwards, whatever path the call ends on.
// With openEditor the table editor is asked to show its record and the
// object is attached to the current recent view. 0, or -1 when nothing
// was shown.
int ShowObjectInGrafWin(CCoreGraficObj* obj, int unused, int openEditor, long editorArg);

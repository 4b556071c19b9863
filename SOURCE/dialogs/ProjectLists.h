// The project (layer) list of an element dialog: filling it for an object
// and setting the object's project from the chosen line. The project
// lists are not built yet: nothing is filled, and a chosen line cannot be
// mapped to a project.
#pragma once

#include "platform/kit/KitTypes.h"

class CGraficObjwDB;

// Fills the list with the projects, the object's own selected. Not built
// yet: the list stays as it is (traced).
void FillProjectListForObj(WINDOW list, CGraficObjwDB* obj);
// Sets the object's project from the list: 0 when no line is chosen (the
// project stays), -1 when the chosen line cannot be taken (always so while
// the project lists are not built; traced).
int SetObjProjectFromList(WINDOW list, CGraficObjwDB* obj, int confirm);

// The project (layer) list of the open network in a list control, sorted
// by name ignoring case (equal names in list order), and setting an
// object's project from the chosen line.
#pragma once

#include "platform/kit/KitTypes.h"

class CGraficObjwDB;

// Fills the list with the projects and selects the one of ID.
void FillProjectList(WINDOW C, int ID);
// The project of the selected line into *ID: 1 chosen, 0 nothing chosen,
// -1 refused. With Confirm a hidden project (flag bit 1 clear) is taken
// only when question 3585 is answered with its second button.
int GetListSelProject(WINDOW C, int* ID, int Confirm);
// FillProjectList with the project of the object's record.
void FillProjectListForObj(WINDOW C, CGraficObjwDB* Obj);
// Writes the chosen project into the object's record (LAYER), refreshes
// its layer state and visibility: 0; the result of GetListSelProject when
// that is not 1; -1 when the record cannot be written.
int SetObjProjectFromList(WINDOW C, CGraficObjwDB* Obj, int Confirm);

// Zooming to every object an object matcher accepts, and the menu command
// that zooms to the selected objects.
#pragma once

#include "SOURCE/objects/ObjArrJobs.h"

// Accepts the selected objects.
class CMatchesSelection : public CKyxObjEntryMatcher {
public:
    int Matches(CCoreGraficObj* obj) override;
};

// Iteration flags of ZoomToMatches: deleted objects are passed over (1),
// objects not shown are passed over (2).
inline constexpr int ZOOMMATCH_SKIP_DELETED = 1;
inline constexpr int ZOOMMATCH_SKIP_HIDDEN = 2;

// Without keepSelection the selection is cleared first. Every accepted
// object of every type that has objects is selected and the view zooms to
// their extent. Gives the number of objects accepted.
int ZoomToMatches(CKyxObjEntryMatcher& matcher, int keepSelection, int flags);
// Menu command: zooms to the selected objects, keeping the selection.
void ZoomToSelection();

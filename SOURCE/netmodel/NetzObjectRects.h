// The drawn extent of the free objects: texts, pictures and drawings may
// reach beyond their positions, so a view that shows every position need
// not show every free object whole.
#pragma once

#include "SOURCE/base/WRect.h"

class CNetzManager;

// Grows rect (view coordinates) by the drawn rectangles of all visible free
// objects of every manager that has them. The objects' positions already
// follow the view change given (the change they were last re-mapped with).
void ExtendByObjectRects(CNetzManager& netz, const CViewTransform& change, CWRect& rect);

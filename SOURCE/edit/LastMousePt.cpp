#include "SOURCE/edit/LastMousePt.h"

LastMousePt gLastMousePt;

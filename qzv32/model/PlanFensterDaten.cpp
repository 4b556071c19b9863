// The plan window's shared state.
#include "qzv32/model/PlanFensterDaten.h"

TPlanFensterDaten PlanFensterDaten;

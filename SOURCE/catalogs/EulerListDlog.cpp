// The design-rain catalogue dialog: the catalogue dialog over table 8 with
// its chart.
#include "SOURCE/catalogs/EulerListDlog.h"

CEulerListDlog::CEulerListDlog() : CDbfDlog(EULERRAIN_TABLE, DBFDLG_CHART) {}

CEulerListDlog::~CEulerListDlog() = default;

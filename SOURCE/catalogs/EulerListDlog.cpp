// The design-rain catalogue dialog: the catalogue dialog over table 8 with
// its chart.
#include "SOURCE/catalogs/EulerListDlog.h"

CEulerListDlog::CEulerListDlog() : CDbfDlog(EULERRAIN_TABLE, DBFDLG_CHART, 0) {}

CEulerListDlog::~CEulerListDlog() = default;

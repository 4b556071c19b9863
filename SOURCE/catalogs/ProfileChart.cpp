// The consumption profile of a consumer or meter as a chart line. Taking a
// consumer's consumption through the load-profile evaluation into its
// chart is not part of the program yet: the request is traced and refused.
#include "SOURCE/catalogs/ProfileChart.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/GraficObjwDB.h"

int FillProfileChartLine(CGraficObjwDB* obj, CChartLine* /*line*/, int form)
{
    TraceMsg(0, "FillProfileChartLine: the profile of %s %d (form %d) is not drawn, consumer profile charts are "
                "not available yet\n",
             obj ? obj->TypeName() : "-", obj ? int(obj->ArrNo()) : 0, form);
    return -1;
}

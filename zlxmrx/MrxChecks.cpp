// Transient gas simulation: the array-limit check (GRENZE) and the
// topology error line (TOPFEL).
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"

namespace {

constexpr const char* kLimitLine =
    "(/,1X,4A4,4X,'FELDGRENZE',1X,A4,A2,1X,'ZU KLEIN, *. ',A4,A2,1X,"
    "'ERHOEHEN UND FELDDIMENSIONEN ANPASSEN',5X,2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kTopologyLine =
    "(/,1X,4A4,4X,2A4,2(A4,1X),'AN ',2A4,1X,'ANGESCHLOSSEN, *. NICHT ERLAUBTE NETZKONFIG.',"
    "6X,2A4,2X,A4,4X,2A4,2X,I4)";

void WriteLimitLine(MrxData& d, int32_t unit, std::string_view name)
{
    const MrxMarks m = ErrorMarks(d);
    const std::string head(name.substr(0, 4));
    const std::string tail(name.substr(4, 2));
    MrxWrite(d, unit, kLimitLine, m.m1, m.m2, m.m3, m.m4, head, tail, head, tail, m.betr1,
             m.betr2, A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
}

// The node group (1..5) that holds a node position.
int32_t GroupOf(const MrxData& d, int32_t position)
{
    int32_t lower = 0;
    for (int32_t g = 1; g <= 5; ++g) {
        const int32_t upper = lower + d.NKGRP[g];
        if (position > lower && position <= upper)
            return g;
        lower = upper;
    }
    return 0;
}

} // namespace

void GRENZE(MrxData& d, int32_t& count, int32_t limit, int32_t& flag, std::string_view name)
{
    if (count <= limit)
        return;
    if (flag == 0) {
        WriteLimitLine(d, d.KANLOG, name);
        WriteLimitLine(d, d.KANPRN, name);
        ++d.NFEHL;
        flag = 1;
    } else {
        ++flag;
    }
    count = limit;
}

void GRENZE(MrxData& d, int32_t& count, MrxLimit limit)
{
    GRENZE(d, count, d.NGRENZ[limit], d.NGRFLG[limit], MRX_LIMITS[limit].name);
}

void TOPFEL(MrxData& d, int32_t position, int32_t element, const Word& name1, const Word& name2)
{
    const int32_t group = GroupOf(d, position);
    const int32_t pair = group <= 1 ? 6 : group;   // group 1: the feed nodes
    const MrxMarks m = ErrorMarks(d);
    MrxWrite(d, d.KANLOG, kTopologyLine, m.m1, m.m2, m.m3, m.m4, A4(d.ELTXT[2 * element - 1]),
             A4(d.ELTXT[2 * element]), A4(name1), A4(name2), A4(d.ELTXT[2 * pair - 1]),
             A4(d.ELTXT[2 * pair]), m.betr1, m.betr2, A4(d.BATAB[d.KBLOCK]), m.da1, m.da2,
             d.NKARTE);
}

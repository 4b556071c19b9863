// Transient gas simulation: the simulation block /SIM. It checks that an
// initial state is present and that no calculation data were read after
// it, then runs the time loop; whatever way that ends, the run goes on with
// the program end and no card after the schedule is read.
#include "zlxmrx/MrxRun.h"

#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxOutput.h"

namespace {

constexpr const char* kBeginLine = "(28('*'),' SIMULATION-BEGINN      ',28('*'),/)";
constexpr const char* kOrderLine =
    "(/,1X,4A4,4X,2A4,1X,A4,' NICHT NACH ',A4,', *. ERLAUBTE FOLGE ',6(1X,A4),1X,2A4,2X,A4,4X,"
    "2A4,2X,I4)";

// The order line naming two keys and the allowed order of three, with
// the tail of the simulation block.
void WriteOrder(MrxData& d, int32_t key, int32_t before, int32_t third)
{
    const MrxMarks m = ErrorMarks(d);
    const auto& k = d.BATAB;
    const std::string blank = A4(d.BLANK);
    for (int32_t unit : {d.KANBIL, d.KANLOG})
        MrxWrite(d, unit, kOrderLine, m.m1, m.m2, m.m3, m.m4, m.betr1, m.betr2, A4(k[key]),
                 A4(k[before]), A4(k[key]), A4(k[before]), A4(k[third]), blank, blank, blank,
                 m.betr1, m.betr2, A4(k[KEY_SIM]), m.da1, m.da2, d.NKARTE);
}

// The checks at the key card; false when the block ends in its abort.
bool SimulationMayStart(MrxData& d)
{
    if (d.NFEHL != 0)
        return false;
    for (int32_t unit : {d.KANBIL, d.KANLOG})
        MrxWrite(d, unit, kBeginLine);
    if (d.IANFDA != 1 || !d.RUN) {
        WriteOrder(d, KEY_ICO, KEY_SIM, KEY_CON);
        return false;
    }
    if (d.IREDFL == 1) {
        WriteOrder(d, KEY_RED, KEY_ICO, KEY_SIM);
        return false;
    }
    return true;
}

} // namespace

bool SimulationCards(MrxData& d, MrxCardFile& cards)
{
    d.IBA = 0;
    d.KBLOCK = KEY_SIM;
    if (!SimulationMayStart(d)) {
        d.IBA = KEY_END;
        WriteAbortLine(d);
        return true;
    }
    d.ISIMST = 1;
    MrxTimeLoop loop(d, *d.RUN, cards);
    const MrxTimeLoop::End end = loop.Run();
    if (end == MrxTimeLoop::End::FileFailed)
        return false;
    if (end == MrxTimeLoop::End::Failed)
        WriteAbortLine(d);
    d.IBA = KEY_END;
    return true;
}

// Cadastral map sheets on the sheet grid of the general parameters.
#include "SOURCE/views/KataSheet.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <cerrno>
#include <cstdlib>

namespace {

constexpr int kTxtUnknownSheet = 2923;

int Refuse(const char* name, int mode)
{
    if (mode != 0)
        MessageDlog(GetStr1(kTxtUnknownSheet), name ? name : "");
    return -1;
}

} // namespace

int KataSheetRect(const char* name, double out[4], int mode)
{
    if (!name || !*name || !gNetzMngr || !gNetzMngr->GenData())
        return Refuse(name, mode);
    char* end = nullptr;
    errno = 0;
    const long no = std::strtol(name, &end, 10);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    if (errno != 0 || end == name || *end != '\0' || no < 1)
        return Refuse(name, mode);
    const GenFileParams& g = *gNetzMngr->GenData();
    const long perRow = g.BLAETTER_R > 0 ? g.BLAETTER_R : 1;
    if (mode != 0 && (g.KATA_DELTX == 0 || g.KATA_DELTY == 0 || g.BLAETTER_R <= 0))
        return Refuse(name, mode);
    if (g.KataLeg != 0) {
        // A turned sheet grid has no axis-parallel corners here.
        TraceMsg(1, "KataSheetRect(%s): the sheet grid is turned; turned sheets are not available\n", name);
        return Refuse(name, mode);
    }
    const long col = (no - 1) % perRow;
    const long row = (no - 1) / perRow;
    out[0] = g.KATA_X0 + double(col) * g.KATA_DELTX;
    out[1] = g.KATA_Y0 + double(row) * g.KATA_DELTY;
    out[2] = out[0] + g.KATA_DELTX;
    out[3] = out[1] + g.KATA_DELTY;
    return 0;
}

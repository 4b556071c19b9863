// Cadastre sheets: the corners of a sheet by name or number, the sheet as
// the digitizer's reference, and showing a sheet at the print scale.
#include "SOURCE/views/KataSheet.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/shell/StaticDbfs.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/Zoom.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kTxtTakeCorners = 1348;
constexpr int kTxtNoGrid = 1349;
constexpr int kTxtUnknownSheet = 2923;

const GenFileParams* Grid()
{
    return gNetzMngr ? gNetzMngr->GenData() : nullptr;
}

bool SameNameNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// The sheet number of an entry of the cadastre name table, or 0.
long NumberFromNameTable(const char* name)
{
    for (int k = 0; k < gKatasterCount && size_t(k) < gKatasterNames.size(); ++k)
        if (SameNameNoCase(gKatasterNames[size_t(k)].data(), name))
            return k + 1;
    return 0;
}

// The number the name's leading digits form (after blanks and a sign);
// 0 when there are none or the number does not fit a sheet number.
long LeadingNumber(const char* name)
{
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(name, &end, 10);
    if (end == name || errno == ERANGE || n > INT_MAX)
        return 0;
    return n;
}

// The sheet number of `name`: its entry in the name table, else the number
// of a numeric name. Names that are neither, and numbers below 1, are
// refused with text 2923 (0).
long SheetNumber(const char* name)
{
    if (const long k = NumberFromNameTable(name))
        return k;
    const long n = IsNumeric(name) ? LeadingNumber(name) : 0;
    if (n < 1)
        MessageDlog(GetStr1(kTxtUnknownSheet), name);
    return n;
}

bool GridDefined(const GenFileParams* g)
{
    return g && g->KATA_DELTX != 0 && g->KATA_DELTY != 0 && g->BLAETTER_R != 0;
}

struct Corner {
    double x;
    double y;
};

// Turns P about the grid origin by the row direction.
Corner Turned(const GenFileParams& g, Corner p)
{
    const double tanT = g.KATA_Y1 / g.KataLeg;
    const double root = std::sqrt(1 + tanT * tanT);
    const double cosT = 1 / root;
    const double sinT = tanT / root;
    return {g.KATA_X0 + (p.x - g.KATA_X0) * cosT + (g.KATA_Y0 - p.y) * sinT,
            g.KATA_Y0 - (g.KATA_Y0 - p.y) * cosT + (p.x - g.KATA_X0) * sinT};
}

} // namespace

int KataSheetCorners(const char* name, double* ax, double* ay, double* ox, double* oy, double* bx, double* by,
                     int mode)
{
    if (!name || !*name)
        return -1;
    if (mode == 1 && AskOkCancel(GetStr1(kTxtTakeCorners), name) != 1)
        return -1;
    const GenFileParams* g = Grid();
    if ((mode == 1 || mode == 2) && !GridDefined(g)) {
        MessageDlogTxt(kTxtNoGrid);
        return -1;
    }
    if (name != gKataData.LastBlattName)
        StrCopyN(gKataData.LastBlattName, name, sizeof gKataData.LastBlattName);
    const long n = SheetNumber(name);
    if (n < 1 || !g || g->BLAETTER_R == 0) {
        TraceMsg(1, "KataSheetCorners(%s): no such sheet on the grid\n", name);
        return -1;
    }
    const long perRow = g->BLAETTER_R;
    const long r = std::max((n - 1) / perRow, 0L);
    const long c = n - r * perRow - 1;
    Corner a{double(c) * g->KATA_DELTX + g->KATA_X0, g->KATA_Y0 - double(r) * g->KATA_DELTY};
    Corner o{a.x, a.y - g->KATA_DELTY};
    Corner b{a.x + g->KATA_DELTX, o.y};
    if (g->KataLeg != 0 && g->KATA_Y1 != 0) {
        a = Turned(*g, a);
        o = Turned(*g, o);
        b = Turned(*g, b);
    }
    *ax = a.x;
    *ay = a.y;
    *ox = o.x;
    *oy = o.y;
    *bx = b.x;
    *by = b.y;
    return 0;
}

int KataSheetCornersAsk(const char* name, double* ax, double* ay, double* ox, double* oy, double* bx, double* by)
{
    return KataSheetCorners(name, ax, ay, ox, oy, bx, by, 1);
}

int KataSheetToDigitizer(const char* name)
{
    DigiData& d = gDigiData;
    return KataSheetCornersAsk(name, &d.x0Wrld, &d.y0Wrld, &d.x1Wrld, &d.y1Wrld, &d.x2Wrld, &d.y2Wrld);
}

void KataPrintSheet()
{
    double ax = 0, ay = 0, ox = 0, oy = 0, bx = 0, by = 0;
    if (KataSheetCorners(gKataData.LastBlattName, &ax, &ay, &ox, &oy, &bx, &by, 2) != 0)
        return;
    gOptnPrn.UserWrldScale = gKataData.UserWrldScale;
    if (gModes.OptnPreview) {
        (void)ZoomToUserScale();
        gKataData.PreviewActive = 1;
    }
    CWRect& sheet = gKataData.SheetRect;
    sheet.Set(ax, by, bx, ay, World);
    sheet.SyncPixels();
    CalcViewTransform();
    float v[4] = {};
    WorldToDevF(float(ox), float(oy), &v[0], &v[1], 0);
    WorldToDevF(float(bx), float(ay), &v[2], &v[3], 0);
    CWRect view(GSS);
    view.Set(std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3]), GSS);
    if (ZoomToWorldRect(view, gModes.OptnPreview ? ZOOM_FIT_WINDOW : 0) != 0)
        TraceMsg(1, "KataPrintSheet(%s): the sheet has no extent in the view\n", gKataData.LastBlattName);
}

// The box of the DIN title block (see DinTitleBlock.h).
#include "SOURCE/draw/DinTitleBlock.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/shell/OptionVars.h"

namespace {

constexpr double kColumnMm = 2.6;
constexpr double kRowMm = 4.25;
constexpr int kColumns = 72;
constexpr int kRows = 13;
constexpr double kThickPenMm = 0.7;

} // namespace

void CalcInfoRect(CWRect* out, const CWRect& sheet, float d)
{
    if (!out)
        return;
    const double s = gOptnGraf.DinScale / 100.0;
    const double column = kColumnMm * s * d;
    const double row = kRowMm * s * d;
    const double right = sheet.x2;
    const double bottom = sheet.y1;
    const int inset = DevInt(kThickPenMm * d) / 2;
    out->Set(right - kColumns * column + inset, bottom + inset, right - inset, bottom + kRows * row - inset, GSS);
}

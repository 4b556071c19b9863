// The page fit of a printer record: where a page lies on the printer or,
// as a sheet of the record's paper, in a window.
#include "SOURCE/shell/PrintRec.h"

#include <algorithm>

int CPrintRec::FitPage(int toPrinter, const CWRect& target, CWRect& plot, CWRect& dev, CWRect& extent,
                       double* transform, float* pxPerMm, int margin) const
{
    if (mWidth <= 0 || mHeight <= 0 || mHres <= 0 || mVres <= 0)
        return -1;
    transform[0] = transform[1] = 1;
    transform[2] = transform[3] = 0;
    if (toPrinter) {
        plot.Set(0, 0, mWidth - 1, mHeight - 1, GSS);
        *pxPerMm = float(mHres / 25.4);
    } else {
        const double wMm = mWidth * 25.4 / mHres;
        const double hMm = mHeight * 25.4 / mVres;
        const double s = std::min((target.xWidth() - 2.0 * margin) / wMm, (target.yWidth() - 2.0 * margin) / hMm);
        if (s <= 0)
            return -1;
        plot.Set(margin, margin, margin + wMm * s, margin + hMm * s, GSS);
        *pxPerMm = float(s);
    }
    dev = plot;
    extent = plot;
    return 0;
}

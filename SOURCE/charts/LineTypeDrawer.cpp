// The samples of the user line types in a dialog control.
#include "SOURCE/charts/LineTypeDrawer.h"

int CLineTypeDrawer::SampleY(int top, int bottom, int i)
{
    const int spacing = (bottom - top) / kSampleCount + 1;
    return top + spacing * i + spacing / 2;
}

void CLineTypeDrawer::Draw()
{
    const RCT r = GetClientRect();
    for (int i = 0; i < kSampleCount; ++i) {
        const int y = SampleY(r.top, r.bottom, i);
        DrawLine(r.left + kSampleInset, y, r.right - kSampleInset, y, kSampleColor, 1, i + 1);
    }
}

void DrawLineTypeSamples(WINDOW dlg, int ctlId)
{
    CLineTypeDrawer drawer(dlg, ctlId);
    drawer.Paint(0);
}

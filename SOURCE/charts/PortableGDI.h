// The portable drawing surface under charts and the small picture controls
// of dialogs. So far the surface on a dialog control: it draws into the
// control's client rectangle, inset by 2 pixels (7 at the top), in client
// coordinates of the control (y down), with kit colours (red, green and
// blue in the low three bytes).
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

class CPortableGDI {
public:
    // The surface on control ctlId of the dialog dlg; a dialog without that
    // control gives a surface with an empty rectangle that draws nothing.
    CPortableGDI(WINDOW dlg, int ctlId);
    virtual ~CPortableGDI() = default;
    CPortableGDI(const CPortableGDI&) = delete;
    CPortableGDI& operator=(const CPortableGDI&) = delete;

    // Paints the contents; a subclass draws here with the operations below.
    virtual void Draw() {}

    // The drawing area (top, left, bottom, right).
    const RCT& GetClientRect() const { return mClient; }
    // Clips to rct; null clips to the whole drawing area.
    void SetClip(const RCT* rct);
    // The rectangle filled (fill 1) or framed one pixel wide (fill 0).
    void DrawRect(const RCT& rct, COLOR color, int fill);
    // A solid line from (x1, y1) to (x2, y2).
    void DrawLine(int x1, int y1, int x2, int y2, COLOR color, int width);

protected:
    RCT mClient{};
    // The control drawn on.
    WINDOW mHwnd = NULL_WIN;
};

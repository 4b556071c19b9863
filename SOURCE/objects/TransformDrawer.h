// The preview of a point transformation in a dialog control: a light-grey
// rectangle and, in red, its image under the transformation; a light-grey
// fill only while the caller's disabled switch is set.
#pragma once

#include "SOURCE/charts/PortableGDI.h"

#include <cstdint>

struct CPointTransform;

class CTransformDrawer : public CPortableGDI {
public:
    // Neither the transformation nor the switch is owned; both must outlive
    // the drawer. A null switch counts as enabled.
    CTransformDrawer(WINDOW dlg, int ctlId, const CPointTransform* trans, const int* disabled);

    void Draw() override;
    // A line of width 1 from the current position to (x, y), which becomes
    // the current position; y counts upward from the bottom of the drawing
    // area.
    void LineTo(int x, int y, COLOR color);

private:
    const CPointTransform* mTrans;
    int32_t mPenX = 0;
    int32_t mPenY = 0;
    const int* mDisabled;
};

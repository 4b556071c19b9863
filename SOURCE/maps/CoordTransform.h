// The network coordinate transformation: the objects of the open network
// moved, turned and scaled all at once in world coordinates, either by
// entered parameters or by a Helmert fit over the identical points (the
// control-point pairs of manager 83), with undo recording suspended and an
// entry in the network's log.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

struct CPointTransform;

// The dialog's settings, kept between calls for as long as the program
// runs.
struct TransformSettings {
    double xOff = 0;
    double yOff = 0;
    double scale = 1.0;  // m
    double angle = 0;    // rotation in degrees
    int useEntered = 0;  // 0: fit to the identical points
    int selectedOnly = 0;
    int keepPictures = 1;
    int keepDrawings = 0;
    int result = 0;      // 1 after OK, 2 after Cancel
};
extern TransformSettings gTransformSettings;

// The dialog and its controls.
inline constexpr int TRANSFORM_DLG_RES = 211;
inline constexpr int TRANSFORM_CTL_XOFF = 2000;
inline constexpr int TRANSFORM_CTL_YOFF = 2001;
inline constexpr int TRANSFORM_CTL_SCALE = 2002;
inline constexpr int TRANSFORM_CTL_ANGLE = 2003;
inline constexpr int TRANSFORM_CTL_XUNIT = 6000;
inline constexpr int TRANSFORM_CTL_YUNIT = 6001;
inline constexpr int TRANSFORM_CTL_IDENTICAL = 6100;
inline constexpr int TRANSFORM_CTL_ENTERED = 6101;
inline constexpr int TRANSFORM_CTL_SELECTED = 6500;
inline constexpr int TRANSFORM_CTL_KEEPPICS = 6501;
inline constexpr int TRANSFORM_CTL_KEEPDRAW = 6502;
inline constexpr int TRANSFORM_CTL_PREVIEW = 1000;
// The labels beside the entered parameters, enabled with them.
inline constexpr int TRANSFORM_CTL_LABEL_FIRST = 6010;
inline constexpr int TRANSFORM_CTL_LABEL_LAST = 6013;

// The menu command: the dialog, the fit when asked, the count question and
// the transformation of every object that takes part.
void DoCoordTransform();
// The event handler of dialog 211.
long TransformDlgEvent(WINDOW win, EVENT* ev);
// 1 when the objects of manager mngr take part under the current settings.
int IsTransformableMngr(int16_t mngr);
// The record of the entered parameters: mode 2 with a = m cos(angle),
// b = m sin(angle) and the two offsets.
CPointTransform EnteredTransform(double xOff, double yOff, double scale, double angleDeg);

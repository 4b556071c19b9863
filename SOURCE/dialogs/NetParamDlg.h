// The general network-parameter dialog 300 (title, editor, length unit and
// the element tables with their record counts) and its pages 301 to 305:
// calculation control, pipes, medium properties, ambient conditions and
// the coordinate reference, whose change makes the network be read again.
#pragma once

#include "platform/kit/KitTypes.h"

// The item lists of dialog 300 and its pages.
extern const int kNetParamItems300[];
extern const int kNetParamItems301[];
extern const int kNetParamItems302[];
extern const int kNetParamItems303[];
extern const int kNetParamItems304[];
// The coordinate page 305: a change here does not mark the network for a
// new calculation.
extern const int kCoordParamItems[];

// Runs dialog 300 on the open network's parameters; re-reads them after
// it and, when the coordinate reference changed and the user confirms text
// 2355, reads the network again. 0, -1 when the parameters could not be
// opened or the dialog could not be made.
int RunNetParamDlog();
// The handlers of dialog 300 and of its pages.
long NetParamDlgHandler(WINDOW Dlg, EVENT* ev);
long NetParamPageHandler(WINDOW Dlg, EVENT* ev);

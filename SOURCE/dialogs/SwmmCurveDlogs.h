// The curve catalogue dialogs opened by number: regulating flaps (233) and
// the storm-water shapes, pumps, storage and rating curves (20474 to
// 20477); and the pump (153), tank (191) and pipe types (155). The
// dialogs themselves belong to the catalogue tables.
#pragma once

// Builds the catalogue dialog of number DlgNo and runs it: 1 when it is one of
// them, else 0.
int RunSwmmCurveDlog(int DlgNo);

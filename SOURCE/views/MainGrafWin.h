// The main graphic window in its first form: a plain kit window that fills
// the task window's client area and is registered with the sub-window
// manager. Drawing the network into it comes with the graphic window.
#pragma once

#include "SOURCE/views/SubWinMgr.h"

#include <memory>

class CMainGrafWin : public CKyxChildWin {
public:
    int WinType() const override { return GRAFSUBWIN; }
};

// Creates and opens the main graphic window as a child of the task window;
// null when the kit cannot create it.
std::unique_ptr<CMainGrafWin> CreateMainGrafWin();

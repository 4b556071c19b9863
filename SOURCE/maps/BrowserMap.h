// The browser map's state shared by the online map view's files: the map
// window, the map image and the rectangle it covers.
#pragma once

#include "SOURCE/base/WRect.h"
#include "platform/kit/KitTypes.h"

#include <filesystem>

// The graphic window that hosts the browser and receives the timers.
extern WINDOW gMapWindow;
// The world rectangle that the current map image covers.
extern CWRect gBrowserMapRect;

// Frees the map image when there is one.
void BrowserMapFree();
// 1 while a map image is held.
int BrowserMapHasImage();
// The page the map request writes: "GlView.html" in the instance's
// temporary directory, and the template "GlSource.html" in the program's
// directory.
std::filesystem::path BrowserMapPagePath();
std::filesystem::path BrowserMapTemplatePath();

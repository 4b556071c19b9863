// The zoom's own state shared by its files: the opened network's axis
// ratio and whether the network has been painted since it was opened.
#pragma once

double ZoomAxisRatio();
int ZoomNetPainted();

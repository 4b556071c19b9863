// Loading the background pictures again after options that change how
// they look (grey rendering).
#pragma once

// Every loaded picture object of the pictures manager (of `kind`; 0 all)
// loads its picture again, and the picture caches are marked stale. 0;
// without an open network or a loaded picture nothing is done (traced).
int ReloadBackgroundPictures(int kind);

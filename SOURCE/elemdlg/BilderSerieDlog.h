// The first step of the import of an image series: the layer that
// receives the pictures and the sheet name from which the pictures'
// names are counted on. The dialog ends with OK (the import asks for
// picture files), button 10 (it takes the files of a directory) or
// Cancel; it imports nothing itself.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

#include <cstdint>

inline constexpr int BILDERSERIE_DLG_RES = 128;
// The button that ends the dialog for the files of a directory, and the
// dialog's result then.
inline constexpr int BILDERSERIE_DIRECTORY = 10;

// The layer that receives the pictures, kept for the run; the import reads
// it after the dialog.
extern int16_t gBilderSerieLayer;

// Layer list 1294 and the last sheet name 1337. The layer chosen with OK
// or button 10 becomes gBilderSerieLayer; a hidden layer is asked about
// (text 3585), and unless the user goes on OK keeps the dialog open while
// button 10 closes it all the same.
class CBilderSerieDlog : public CVarMapDlog {
public:
    CBilderSerieDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
};

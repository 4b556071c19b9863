// The table editor's state that the dialogs use.
#include "SOURCE/editor/EdiDlgState.h"

int16_t gEdiDlgRecNo = 0;
int16_t gEdiSelValue = 0;
int gEdiMarkFlds = 0;

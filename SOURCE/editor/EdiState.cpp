// The start-up state of the table editor's print layout.
#include "SOURCE/editor/EdiState.h"

EdiState gEdiState;

EdiState::EdiState()
    : PickRecNo(-1), PickCol(0), PickFldNo(0), PickText{}, HeadBlockLines(6), FootLineAlign(EDI_ALIGN_RIGHT),
      HeadLineAlign(EDI_ALIGN_RIGHT), HeadLineLines(2), FootLineLines(2), HeadLineText{}, FootLineText{}
{
}
int gEdiPrintRunning = 0;

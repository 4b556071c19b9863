// The undo step brackets over the recorder's state.
#include "SOURCE/edit/UndoStep.h"

#include "SOURCE/edit/Undo.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/MenuItems.h"

#include <algorithm>
#include <cstring>

namespace {

// Every open table's record count reaches its file header, so that a step
// never spans a header that is out of date.
void CheckInTables()
{
    if (gNetzMngr)
        gNetzMngr->CheckInAllTables();
}

} // namespace

void BeginUndoStep(const char* title, uint16_t fldNo)
{
    if (gUndoRecorder.UndoOff)
        return;
    CheckInTables();
    gUndoRecorder.StepState = 0;
    // Menu titles and the texts built from them are cut to the title size.
    const size_t n = title ? std::min(std::strlen(title), size_t(UNDO_TITLE_SIZE - 1)) : 0;
    std::memcpy(gUndoRecorder.StepTitle, title ? title : "", n);
    gUndoRecorder.StepTitle[n] = 0;
    gUndoRecorder.StepFldNo = fldNo;
}

void BeginUndoStepTitle(const char* title)
{
    BeginUndoStep(title, 0);
    gUndoRecorder.CounterAtBegin = gUndoRecorder.EventCounter;
}

void EndUndoStep(int updateMenu)
{
    if (gUndoRecorder.UndoOff)
        return;
    CheckInTables();
    gUndoRecorder.StepState = 2;
    gUndoRecorder.StepTitle[0] = 0;
    gUndoRecorder.StepFldNo = 0;
    if (updateMenu && gUndoRecorder.EventCounter != gUndoRecorder.CounterAtBegin)
        ConstructMenuTree();
}

const char* UndoStepTitle()
{
    return gUndoRecorder.StepTitle;
}

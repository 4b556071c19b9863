// The enable state of the edit menu's object commands: the items whose
// rules read the selection or the clipboard, and the GIS commands', are
// refreshed together.
#include "SOURCE/edit/EditMenuState.h"

#include "SOURCE/edit/CopyCmd.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/elements/GisMenu.h"
#include "SOURCE/shell/MenuItems.h"

void UpdateEditMenuItems()
{
    for (MenuPredicate rule : {CopyDisabled, PasteDisabled, GisAssignDisabled, GisRemoveDisabled})
        UpdateCheckMarksAllWins(nullptr, rule);
}

// The options of the paste with replacement (dialog 194), run with the
// number of objects to paste.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

class CPasteReplaceDialog : public CVarMapDlog {
public:
    CPasteReplaceDialog();
    // The variable dialog's handling, then the dependent check boxes: the
    // overwrite details only with overwriting (1481), the deletion details
    // only with deleting (1486), OK only while overwriting, inserting
    // (1484) or deleting is chosen. On creation a positive count is added
    // to the title.
    long EventHandler(WINDOW win, EVENT* ev) override;
};

// CKonfigDynList: the dynamic configurations (284-byte entries without
// names, edit dialog 193). So far the list the start keeps; its entries,
// the edit area and loading them come with the dynamic configurations.
#pragma once

#include "SOURCE/dialogs/StructArrDlg.h"

class CKonfigDynList : public CStructArrDlg {
public:
    CKonfigDynList();
    // The entries have no names: asking for one is an assertion, "".
    const char* Name(int No) override;
    // Chooses and loads the configuration for a scale denominator (0: the
    // current one): 1 when one was loaded. No entry is chosen by scale yet:
    // 0, and the trace file says so.
    int SelectForScale(int scale);
};

extern CKonfigDynList* gKonfigDynList;

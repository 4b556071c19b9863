// Fuzz target: MenuItems.ini, the list of commands an installation hides
// from ordinary users, read as the start reads it. Whatever the file holds,
// it is read, and numbers below 20000 and those of the ranges of commands
// made at run time are never hidden.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/shell/MenuItems.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    gApplSetup.APPLDir = zlxfuzz::Scratch();
    zlxfuzz::WriteFile(zlxfuzz::Scratch() / "MenuItems.ini", zlxfuzz::Bytes(Data, Size));
    if (Read_MENU_ITEMS_TXT() != 0)
        zlxfuzz::Finding("the file just written was not read");
    for (const int id : {-1, 0, 1, 19999, 21016, 21144, 28500, 28564, 29000, 29300})
        if (IsMenuItemHidden(id))
            zlxfuzz::Finding("a number that is never hidden was hidden");
    zlxfuzz::TrimTrace();
    return 0;
}

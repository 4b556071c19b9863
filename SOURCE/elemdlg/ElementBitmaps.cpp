// Where the symbol bitmap of an element type lies and which colour of it
// is transparent.
#include "SOURCE/elemdlg/NetParamPages.h"

#include "SOURCE/base/ApplData.h"

std::filesystem::path ElementBitmapPath(const char* name)
{
    if (gApplSetup.MASTERDir.empty() || !name)
        return {};
    return gApplSetup.MASTERDir / "BMP" / (std::string(name) + ".bmp");
}

uint32_t ElementBitmapTransparent()
{
    return 255;
}

// The GIS objects' part of the menu.
#include "SOURCE/elements/GisMenu.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/MenuItems.h"

#include <cstdio>

namespace {

constexpr uint16_t kGisTypeCode = 1101;
constexpr int kSewerOnlyGisType = 55;

bool IsGisType(int typ)
{
    if (!gElementMngr->HasDesc(typ) || gElementMngr->Get(typ)->TypeCode() != kGisTypeCode)
        return false;
    if (typ != kSewerOnlyGisType)
        return true;
    return IsNetworkOpen() && gNetzMngr && gNetzMngr->Medium() == 'S';
}

// The number of GIS objects of the open network.
long GisObjectCount()
{
    if (!IsNetworkOpen() || !gNetzMngr)
        return 0;
    long count = 0;
    for (int typ = 1; typ <= gElementMngr->Count(); ++typ)
        if (IsGisType(typ))
            count += gNetzMngr->Obj(static_cast<uint16_t>(typ))->Count();
    return count;
}

} // namespace

int HasGisObjTypes()
{
    if (!gElementMngr)
        return 0;
    for (int typ = 1; typ <= gElementMngr->Count(); ++typ)
        if (IsGisType(typ))
            return 1;
    return 0;
}

void SetGisMenuTitles(WINDOW win)
{
    if (!HasGisObjTypes())
        return;
    char text[512];
    char title[512];
    const long count = GisObjectCount();
    if (count > 0)
        std::snprintf(title, sizeof title, LoadResString(2611, text, sizeof text), count);
    else
        LoadResString(2612, title, sizeof title);
    SetMenuItemTitle(win, 20012, title);
    SetMenuItemTitle(win, 20013, LoadResString(2613, text, sizeof text));
}

// Dialog layouts by resource number and creating dialogs from them.
#include "SOURCE/dialogs/ResDialogs.h"

#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <map>
#include <utility>

namespace {

std::map<int, std::pair<int, int>>& Layouts()
{
    static std::map<int, std::pair<int, int>> layouts;
    return layouts;
}

} // namespace

void RegisterDlgLayout(int ResNo, int Width, int Height)
{
    Layouts()[ResNo] = {Width, Height};
}

WINDOW CreateResDlg(int ResNo, WIN_TYPE Kind, long Mask, EVENT_HANDLER Handler, long AppData)
{
    const auto it = Layouts().find(ResNo);
    if (it == Layouts().end())
        return NULL_WIN;
    const RCT rct{0, 0, it->second.second, it->second.first};
    // The kit has no dialog windows of their own: a dialog is a document
    // window of the layout's size.
    const WIN_TYPE kind = Kind == WD_MODAL || Kind == WD_MODELESS ? W_DOC : Kind;
    return xvt_win_create(kind, &rct, "", 0, NULL_WIN, 0, Mask, Handler, AppData);
}

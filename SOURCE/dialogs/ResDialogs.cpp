// Dialog layouts by resource number and creating dialogs from them.
#include "SOURCE/dialogs/ResDialogs.h"

#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <map>
#include <utility>

namespace {

struct Layout {
    int Width = 0;
    int Height = 0;
    std::vector<DlgCtlDef> Controls;
};

std::map<int, Layout>& Layouts()
{
    static std::map<int, Layout> layouts;
    return layouts;
}

} // namespace

void RegisterDlgLayout(int ResNo, int Width, int Height)
{
    Layout& layout = Layouts()[ResNo];
    layout.Width = Width;
    layout.Height = Height;
}

void RegisterDlgControls(int ResNo, std::vector<DlgCtlDef> Controls)
{
    const auto it = Layouts().find(ResNo);
    if (it != Layouts().end())
        it->second.Controls = std::move(Controls);
}

WINDOW CreateResDlg(int ResNo, WIN_TYPE Kind, long Mask, EVENT_HANDLER Handler, long AppData)
{
    const auto it = Layouts().find(ResNo);
    if (it == Layouts().end())
        return NULL_WIN;
    const Layout& layout = it->second;
    const RCT rct{0, 0, layout.Height, layout.Width};
    // The kit has no dialog windows of their own: a dialog is a document
    // window of the layout's size. It is made without its handler so that
    // its controls exist when the handler hears E_CREATE.
    const WIN_TYPE kind = Kind == WD_MODAL || Kind == WD_MODELESS ? W_DOC : Kind;
    const WINDOW win = xvt_win_create(kind, &rct, "", 0, NULL_WIN, 0, Mask, nullptr, AppData);
    if (win == NULL_WIN)
        return NULL_WIN;
    for (const DlgCtlDef& c : layout.Controls)
        xvt_ctl_create(c.Kind, &c.Rect, c.Title, win, 0, c.Id);
    kit::SetEventHandler(win, Handler);
    EVENT create = MakeEvent(E_CREATE);
    xvt_win_dispatch_event(win, &create);
    return xvt_vobj_is_valid(win) ? win : NULL_WIN;
}

// Dialog layouts by resource number and creating dialogs from them.
#include "SOURCE/dialogs/ResDialogs.h"

#include "SOURCE/base/ResStrings.h"
#include "res/Bundle.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <map>
#include <string>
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

WIN_TYPE KindOfTemplate(const std::string& kind)
{
    static const std::map<std::string, WIN_TYPE> kinds = {
        {"button", WC_PUSHBUTTON}, {"radio", WC_RADIOBUTTON},       {"check", WC_CHECKBOX},
        {"edit", WC_EDIT},         {"text", WC_TEXT},               {"list", WC_LBOX},
        {"listbutton", WC_LISTBUTTON}, {"listedit", WC_LISTEDIT}, {"group", WC_GROUPBOX},
        {"spin", WC_VSCROLL},      {"icon", WC_ICON},               {"progress", WC_PROGRESS}};
    const auto it = kinds.find(kind);
    return it == kinds.end() ? WC_TEXT : it->second;
}

// The layout of the language library's template for ResNo, when it has one.
bool LayoutOfTemplate(int ResNo, Layout& layout, std::string& title)
{
    const res::DialogTemplate* t = gResourceLib ? gResourceLib->Dialog(ResNo) : nullptr;
    if (t == nullptr)
        return false;
    layout.Width = t->Width;
    layout.Height = t->Height;
    title = t->Title;
    for (const res::DialogControl& c : t->Controls)
        layout.Controls.push_back({KindOfTemplate(c.Kind), c.Id, RCT{c.Top, c.Left, c.Bottom, c.Right},
                                   c.Title.c_str(), c.OwnTabStop ? CTL_FLAG_TABSTOP : 0L});
    return true;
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

WINDOW xvt_dlg_create_res(WIN_TYPE Kind, int ResNo, long Mask, EVENT_HANDLER Handler, long AppData)
{
    return CreateResDlg(ResNo, Kind, Mask, Handler, AppData);
}

WINDOW CreateResDlg(int ResNo, WIN_TYPE Kind, long Mask, EVENT_HANDLER Handler, long AppData)
{
    // The language library's template comes first; a layout registered in
    // code serves a dialog made on the fly.
    Layout fromTemplate;
    std::string title;
    const Layout* found = nullptr;
    if (LayoutOfTemplate(ResNo, fromTemplate, title)) {
        found = &fromTemplate;
    } else if (const auto it = Layouts().find(ResNo); it != Layouts().end()) {
        found = &it->second;
    }
    if (found == nullptr)
        return NULL_WIN;
    const Layout& layout = *found;
    const RCT rct{0, 0, layout.Height, layout.Width};
    // Made without its handler so that its controls exist when the handler
    // hears E_CREATE.
    const WINDOW win = xvt_win_create(Kind, &rct, title.c_str(), 0, NULL_WIN, 0, Mask, nullptr, AppData);
    if (win == NULL_WIN)
        return NULL_WIN;
    for (const DlgCtlDef& c : layout.Controls)
        xvt_ctl_create(c.Kind, &c.Rect, c.Title, win, c.Flags, c.Id);
    kit::SetDialogResNo(win, ResNo);
    kit::SetEventHandler(win, Handler);
    EVENT create = MakeEvent(E_CREATE);
    xvt_win_dispatch_event(win, &create);
    if (!xvt_vobj_is_valid(win))
        return NULL_WIN;
    if (Kind == WD_MODAL)
        kit::RunModalDialog(win);
    return win;
}

// The table buttons shared by the configuration dialogs of the exchange
// kinds: the list refilled after a deletion, a table's own dialog opened
// for a new, edited or duplicated table or a double click.
#include "SOURCE/imex/ImexConfList.h"

#include "platform/kit/KitConst.h"

int CIMEXConfig::OnTableButton(int Id, const EVENT* Ev, int Sel)
{
    switch (Id) {
    case SADLG_DELETE:
        RefreshList();
        return 1;
    case SADLG_LIST:
    case SADLG_CHECKLIST:
        if (!Ev->v.ctl.ci.v.lbox.dbl_click)
            return 1;
        [[fallthrough]];
    case SADLG_NEW:
    case SADLG_EDIT:
    case SADLG_DUPLICATE:
        if (const int edited = Id == SADLG_NEW || Id == SADLG_DUPLICATE ? SelEntry() : Sel; edited >= 0)
            (void)EditEntry(edited); // a cancelled table dialog changes nothing
        RefreshList();
        return 1;
    default:
        return 0;
    }
}

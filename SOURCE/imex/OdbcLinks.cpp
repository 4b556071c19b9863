// The link chain of an ODBC column: its description, its last table and
// the modal link dialog, one level per link, each opening the next.
#include "SOURCE/imex/OdbcLinks.h"

#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/OdbcLogin.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <vector>

using namespace imexrec;

namespace {

constexpr int kLinkDlg = 139;

// Controls of dialog 139.
enum : int {
    kCtlKey = 100,
    kCtlTable = 101,
    kCtlLinkedKey = 102,
    kCtlFollows = 201,
    kCtlNext = 202,
    kCtlCurrent = 601,
    kCtlRest = 1201,
};

struct LinkDlg {
    CIMEXODBCTableFlds* Fields;
    unsigned char* Fld;
    int Level;
    std::string Current;
};

unsigned char* Link(unsigned char* fld, int n)
{
    return fld + ODBCFLD_LINKS_AT + n * ODBCFLD_LINK_SIZE;
}

const unsigned char* Link(const unsigned char* fld, int n)
{
    return fld + ODBCFLD_LINKS_AT + n * ODBCFLD_LINK_SIZE;
}

std::string LinkText(const unsigned char* link, int at)
{
    return GetText(link, at, ODBC_NAME_SIZE);
}

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

// The rest of the chain behind this level's link.
std::string RestText(const LinkDlg& D)
{
    const unsigned char* link = Link(D.Fld, D.Level - 1);
    if (D.Level >= ODBC_MAX_LINKS || !GetI16(link, ODBCLINK_FOLLOWS_AT))
        return {};
    std::vector<unsigned char> shifted(D.Fld, D.Fld + ODBCFLD_LINKS_AT + ODBC_MAX_LINKS * ODBCFLD_LINK_SIZE);
    // The chain from the next link on, as if it were the first.
    for (int n = D.Level; n < ODBC_MAX_LINKS; ++n)
        std::copy(Link(D.Fld, n), Link(D.Fld, n) + ODBCFLD_LINK_SIZE, Link(shifted.data(), n - D.Level));
    for (int n = ODBC_MAX_LINKS - D.Level; n < ODBC_MAX_LINKS; ++n)
        std::fill(Link(shifted.data(), n), Link(shifted.data(), n) + ODBCFLD_LINK_SIZE, 0);
    return DescribeOdbcChain(shifted.data(), LinkText(link, ODBCLINK_TABLE_AT));
}

void ShowLinked(WINDOW Win, LinkDlg& D, const std::string& Table, const std::string& Key)
{
    FillImexNameList(Win, kCtlLinkedKey, D.Fields->Columns(Table), Key);
}

void UpdateFollows(WINDOW Win, const LinkDlg& D)
{
    const bool below = D.Level < ODBC_MAX_LINKS;
    ShowCtls(Win, below, {kCtlFollows, kCtlNext, kCtlRest});
    if (below)
        EnableCtls(Win, xvt_ctl_is_checked(Ctl(Win, kCtlFollows)), {kCtlNext, kCtlRest});
}

void Create(WINDOW Win, LinkDlg& D)
{
    const unsigned char* link = Link(D.Fld, D.Level - 1);
    std::string linked = LinkText(link, ODBCLINK_TABLE_AT);
    if (!D.Fields->Columns(linked))
        linked = D.Current;
    FillImexNameList(Win, kCtlKey, D.Fields->Columns(D.Current), LinkText(link, ODBCLINK_KEY_AT));
    const std::vector<std::string> tables = ODBCTableNames();
    FillImexNameList(Win, kCtlTable, &tables, linked);
    ShowLinked(Win, D, linked, LinkText(link, ODBCLINK_LINKEDKEY_AT));
    xvt_ctl_set_checked(Ctl(Win, kCtlFollows), GetI16(link, ODBCLINK_FOLLOWS_AT) != 0);
    SetCtlText(Ctl(Win, kCtlCurrent), D.Current);
    SetCtlText(Ctl(Win, kCtlRest), RestText(D));
    UpdateFollows(Win, D);
}

void Store(WINDOW Win, LinkDlg& D)
{
    unsigned char* link = Link(D.Fld, D.Level - 1);
    PutText(link, ODBCLINK_KEY_AT, ODBC_NAME_SIZE, ImexSelectedLine(Win, kCtlKey).c_str());
    PutText(link, ODBCLINK_TABLE_AT, ODBC_NAME_SIZE, ImexSelectedLine(Win, kCtlTable).c_str());
    PutText(link, ODBCLINK_LINKEDKEY_AT, ODBC_NAME_SIZE, ImexSelectedLine(Win, kCtlLinkedKey).c_str());
    PutI16(link, ODBCLINK_FOLLOWS_AT, D.Level < ODBC_MAX_LINKS && xvt_ctl_is_checked(Ctl(Win, kCtlFollows)));
}

void Close(WINDOW Win, int Code)
{
    gDlgData.Result = Code;
    xvt_vobj_destroy(Win);
}

long LinkEvents(WINDOW Win, EVENT* Ev)
{
    auto* D = reinterpret_cast<LinkDlg*>(xvt_vobj_get_data(Win));
    if (!D)
        return 0;
    if (Ev->type == E_CREATE) {
        Create(Win, *D);
    } else if (Ev->type == E_CLOSE) {
        Close(Win, CTL_CANCEL);
    } else if (Ev->type == E_CONTROL) {
        switch (Ev->v.ctl.id) {
        case CTL_OK:
            Store(Win, *D);
            Close(Win, CTL_OK);
            break;
        case CTL_CANCEL:
            Close(Win, CTL_CANCEL);
            break;
        case kCtlTable:
            ShowLinked(Win, *D, ImexSelectedLine(Win, kCtlTable), {});
            break;
        case kCtlFollows:
            xvt_ctl_set_checked(Ctl(Win, kCtlFollows), !xvt_ctl_is_checked(Ctl(Win, kCtlFollows)));
            UpdateFollows(Win, *D);
            break;
        case kCtlNext:
            if (D->Level < ODBC_MAX_LINKS) {
                (void)RunOdbcLinkDlog(*D->Fields, D->Fld, D->Level + 1, ImexSelectedLine(Win, kCtlTable));
                SetCtlText(Ctl(Win, kCtlRest), RestText(*D));
            }
            break;
        default:
            break;
        }
    }
    return 1;
}

} // namespace

std::string DescribeOdbcChain(const unsigned char* Fld, const std::string& Source)
{
    std::string text;
    std::string current = Source;
    for (int n = 0; n < ODBC_MAX_LINKS; ++n) {
        const unsigned char* link = Link(Fld, n);
        const std::string linked = LinkText(link, ODBCLINK_TABLE_AT);
        const std::string part = current + "->" + LinkText(link, ODBCLINK_KEY_AT) + " >> " + linked + "->" +
                                 LinkText(link, ODBCLINK_LINKEDKEY_AT) + " ";
        if (text.size() + part.size() >= ODBC_CHAIN_TEXT_SIZE)
            break;
        text += part;
        current = linked;
        if (!GetI16(link, ODBCLINK_FOLLOWS_AT))
            break;
    }
    return text;
}

std::string OdbcChainLastTable(const unsigned char* Fld, const std::string& Source)
{
    std::string last = Source;
    for (int n = 0; n < ODBC_MAX_LINKS; ++n) {
        const unsigned char* link = Link(Fld, n);
        last = LinkText(link, ODBCLINK_TABLE_AT);
        if (!GetI16(link, ODBCLINK_FOLLOWS_AT))
            break;
    }
    return last;
}

int RunOdbcLinkDlog(CIMEXODBCTableFlds& Fields, unsigned char* Fld, int Level, const std::string& Current)
{
    if (!Fld || Level < 1 || Level > ODBC_MAX_LINKS)
        return -1;
    LinkDlg data{&Fields, Fld, Level, Current};
    const int code = RunImexModal(kLinkDlg, LinkEvents, &data);
    return code < 0 ? -1 : code == CTL_OK ? 1 : 0;
}

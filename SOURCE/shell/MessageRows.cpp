// Message rows of the status window's message list: severity icon,
// wrapped text and the buttons that open the message's log or show the
// network object it names; the list's clicks and its text file.
#include "SOURCE/shell/MessageRows.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/shell/OwnerItemData.h"
#include "SOURCE/shell/OwnerPaint.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/ObjRefInText.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kListOnlyMark = "$REOR";
constexpr int kTextLeft = 20;
constexpr int kButtonsWidth = 90;
constexpr int kButtonWidth = 88;
constexpr int kLineHeight = 16;
constexpr int kClickLineHeight = 15;
constexpr int kObjectRowMin = 30;
constexpr int kLogButtonText = 3696;
constexpr int kEditorLogType = 99;
constexpr int kEditorType = 68;

// Set while a click is handled.
bool sgInClick = false;

std::string RowText(WINDOW list, int row)
{
    std::vector<char> text(1024);
    const char* line = xvt_list_get_elt(list, row, text.data(), long(text.size()));
    return line ? line : "";
}

std::string Drawn(const std::string& text)
{
    const size_t mark = text.find(kListOnlyMark);
    return mark == std::string::npos ? text : text.substr(0, mark);
}

// The identification of the network object the text names, empty when
// none (or the text is marked for the list only).
std::string ObjectOf(const std::string& text)
{
    char ref[OBJREF_BUFSIZE] = {};
    if (text.find(kListOnlyMark) != std::string::npos || !FindObjRefInText(text.c_str(), 0, 0, ref))
        return {};
    return ref;
}

// The message record behind a row; null (asserted) without a status window.
const CExtStatusEntry* EntryOf(WINDOW list, int row)
{
    if (gStatusWindow == nullptr) {
        AssertFailed("gStatusWindow != NULL", __FILE__, __LINE__);
        return nullptr;
    }
    return ExtStatusEntry(gStatusWindow, OwnerItemValue(uint32_t(kit::ListItemData(list, row))));
}

int ListWidth(WINDOW list)
{
    RCT client{};
    xvt_vobj_get_client_rect(list, &client);
    return client.right - client.left;
}

const char* SeverityWord(int cls)
{
    if (cls == STATUS_ERROR)
        return "ERROR";
    return cls == STATUS_WARNING ? "WARNING" : "OK";
}

void OpenLog(const CExtStatusEntry& entry)
{
    if (entry.LogType == kEditorLogType) {
        (void)OpenEdiWin(kEditorType, 0, 0); // the editor says itself when it cannot open
        return;
    }
    FlushCurLogs();
    ShowLogType(entry.LogType);
    if (entry.LogPos > 0)
        TraceMsg(1, "Message log %d shown from its start: the text window keeps no position (%ld)\n", entry.LogType,
                 entry.LogPos);
}

} // namespace

int MessageRowHeight(HDC dc, int width, const std::string& text)
{
    const int measured = DrawWrappedText(dc, RECT{0, 0, width, 0}, Drawn(text).c_str(), DT_CALCRECT) - 5;
    return ObjectOf(text).empty() ? measured + 5 : std::max(kObjectRowMin, measured) + 5;
}

int AddMessageRow(WINDOW list, const char* text, int index)
{
    kit::SetOwnerDrawn(list);
    const std::string shown = text ? text : "";
    const int row = kit::AddOwnerRow(list, -1, shown.c_str(), OwnerItemData(OWNER_MESSAGE, index));
    if (row < 0)
        return -1;
    (void)kit::SetListRowHeight(list, row, MessageRowHeight(NativeDcOf(list), ListWidth(list), shown));
    RCT client{};
    xvt_vobj_get_client_rect(list, &client);
    const int visible = client.bottom - client.top;
    int top = kit::ListTopIndex(list);
    while (top < row && kit::ListRowTop(list, row) + kit::ListRowHeight(list, row) > visible) {
        kit::SetListTopIndex(list, ++top);
    }
    return row;
}

int MessageListClick(WINDOW list, int test)
{
    if (IsApplBusy() || sgInClick)
        return 1;
    sgInClick = true;
    PNT where{};
    const int row = xvt_list_get_sel_index(list);
    if (row >= 0 && kit::ListClickPoint(list, &where) && where.h >= ListWidth(list) - kButtonsWidth) {
        const int top = kit::ListRowTop(list, row);
        if (where.v >= top && where.v < top + kit::ListRowHeight(list, row)) {
            const int line = (where.v - top) / kClickLineHeight;
            const std::string text = RowText(list, row);
            if (const CExtStatusEntry* entry = EntryOf(list, row); entry && !test) {
                if (line == 0 && entry->LogType != 0)
                    OpenLog(*entry);
                else if (line > 0 && text.find(kListOnlyMark) == std::string::npos)
                    (void)FindObjRefInText(text.c_str(), 1, 0, nullptr);
            }
        }
    }
    sgInClick = false;
    return 0;
}

int SaveMessageList(WINDOW list, const char* path)
{
    std::string out;
    for (int row = 0; row < xvt_list_count_all(list); ++row) {
        const CExtStatusEntry* entry = EntryOf(list, row);
        out += SeverityWord(entry ? entry->Class : 0);
        out += "\n" + RowText(list, row) + "\n\n";
    }
    // Written beside the old file and renamed over it: a failed write
    // leaves the old list whole.
    const std::filesystem::path target = path ? path : "";
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file || !(file << out) || !file.flush()) {
            AssertFailed("file", __FILE__, __LINE__);
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return 0;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, target, error);
    if (error) {
        AssertFailed("file", __FILE__, __LINE__);
        std::filesystem::remove(temp, error);
        return 0;
    }
    return 1;
}

void DrawRowButton(HDC dc, const RECT& row, int line, const char* text, int pressed)
{
    const int top = row.top + kLineHeight * line - 1;
    const int left = row.right - kButtonWidth;
    if (!kit::DrawThemedButton(dc, RECT{left, top, row.right, top + 17}, pressed != 0)) {
        HPEN pen = CreatePen(PS_SOLID, 1, OWNER_GREY_TEXT);
        HPEN oldPen = SelectObject(dc, pen);
        ownerpaint::Fill(dc, RECT{left, top, row.right, top + 15}, OWNER_BUTTON_FACE);
        ownerpaint::Frame(dc, RECT{left, top, row.right, top + 15}, OWNER_GREY_TEXT);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    HFONT font = ownerpaint::MakeFont("MS Sans Serif", -11, 400, 0, 0);
    ownerpaint::Text(dc, left + 5, top + 1, text ? text : "", OWNER_BLACK, font);
    if (!DeleteObject(font))
        MessageDlogLastError("DeleteObject(hfont)");
}

int DrawWrappedText(HDC dc, const RECT& rect, const char* text, unsigned format)
{
    RECT box{rect.left + kTextLeft, rect.top, rect.right - kButtonsWidth, rect.bottom};
    HFONT old = SelectObject(dc, ownerpaint::ListFont());
    if (!(format & DT_CALCRECT))
        SetBkMode(dc, TRANSPARENT);
    const int height = DrawTextA(dc, text ? text : "", -1, &box, format | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    return height + 5;
}

namespace ownerpaint {

void PaintMessageRow(const DRAWITEMSTRUCT& item, const RECT& r)
{
    const CExtStatusEntry* entry = EntryOf(item.hwndItem, item.itemID);
    if (!entry)
        return;
    const std::string text = RowText(item.hwndItem, item.itemID);
    SetTextColor(item.hDC, (item.itemState & ODS_SELECTED) ? OWNER_HIGHLIGHT_TEXT : OWNER_BLACK);
    const std::string drawn = Drawn(text);
    std::vector<char> shown(drawn.begin(), drawn.end());
    shown.push_back('\0');
    OemUmlautsToAnsi(shown.data());
    // Wrapped at the width the row was measured at.
    const int width = item.rcItem.right - item.rcItem.left;
    (void)DrawWrappedText(item.hDC, RECT{item.rcItem.left, r.top, item.rcItem.right, r.bottom}, shown.data(), 0);
    const int cls = entry->Class;
    if (cls != 0)
        Icon(item.hDC, cls == STATUS_ERROR ? 1803 : cls == STATUS_WARNING ? 1802 : 1801, r.left + 4, r.top + 1);
    if (const std::string object = ObjectOf(text); !object.empty())
        DrawRowButton(item.hDC, r, 1, (object + "...").c_str(), 0);
    if (entry->LogType != 0)
        DrawRowButton(item.hDC, r, 0, GetStr1(kLogButtonText), 0);
    const int height = MessageRowHeight(item.hDC, width, text);
    if (height != kit::ListRowHeight(item.hwndItem, item.itemID))
        (void)kit::SetListRowHeight(item.hwndItem, item.itemID, height);
    const int bottom = item.rcItem.bottom;
    Line(item.hDC, r.left - 2, bottom - 4, r.right + 2, bottom - 4, 1, OWNER_GREY_TEXT);
}

} // namespace ownerpaint

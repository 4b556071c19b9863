// Inside the text edit: the object behind a TXEDIT handle and the helpers
// its model, input and drawing files share. Only those files include it.
#pragma once

#include "platform/kit/TextEdit.h"

#include <deque>
#include <string>
#include <vector>

struct KitTextEditTag {};

namespace kit::detail {

// The widest horizontal offset of a text edit, in pixels.
inline constexpr int kMaxHPos = 2000;

struct TxObj : KitTextEditTag {
    WINDOW win = NULL_WIN;
    RCT rect{};
    unsigned long attrs = 0;
    int margin = 0;
    long limit = 0;
    std::deque<std::string> pars;
    TX_POS anchor;  // where the selection began
    TX_POS caret;   // where it ends; the caret
    int origin = 0; // first visible line
    int hpos = 0;   // horizontal offset in pixels
    int tabChars = 8;
    bool suspended = false;
    bool changed = false;
    TX_SCROLL_CB callback = nullptr;
    std::string family; // empty: the window's font
    long size = 10;
    XVT_FONT_STYLE_MASK style = XVT_FS_NONE;
    int lineHeight = 1;
    int charWidth = 1;

    bool ReadOnly() const { return (attrs & TX_READONLY) != 0; }
    bool HasSelection() const { return anchor != caret; }
};

TxObj* FindTx(TXEDIT tx);
// The text edits of a window, oldest first.
std::vector<TxObj*> EditsOfWin(WINDOW win);
void ApplyFont(const TxObj& t);
int ViewLines(const TxObj& t);
int LastOrigin(const TxObj& t);
TX_POS Clamp(const TxObj& t, TX_POS p);
void Notify(TxObj& t, TX_NOTIFY what, long value);
void Redraw(TxObj& t);
void SetOrigin(TxObj& t, int line);
// After the paragraph count changed: reported, origin kept in range, redrawn.
void LinesChanged(TxObj& t);
// Scrolls so that the caret's line is visible.
void ShowCaret(TxObj& t);
std::string ExpandTabs(const TxObj& t, const std::string& text);
long TotalChars(const TxObj& t);
std::string SelectedText(const TxObj& t);
// Draws the visible lines, the selection and the caret.
void DrawTx(TxObj& t);

} // namespace kit::detail

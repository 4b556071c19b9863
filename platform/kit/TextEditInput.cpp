// What a text edit does with its window's events: keys move the caret and
// (unless read-only) change the text, a click places the caret, a double
// click selects a word, the edit commands go through the clipboard, and
// E_UPDATE draws the visible lines.
#include "platform/kit/TextEditImpl.h"

#include "platform/kit/Clipboard.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cctype>

using namespace kit::detail;

namespace {

bool Inside(const RCT& r, PNT p)
{
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

// Pixel width of the first `n` characters of a paragraph, tabs expanded.
int PrefixWidth(const TxObj& t, const std::string& text, int n)
{
    const std::string shown = ExpandTabs(t, text.substr(0, size_t(n)));
    return xvt_dwin_get_text_width(t.win, shown.c_str(), int(shown.size()));
}

TX_POS PosAt(const TxObj& t, PNT p)
{
    if (t.pars.empty())
        return {};
    TX_POS pos;
    pos.par = std::clamp(t.origin + (p.v - t.rect.top) / t.lineHeight, 0, int(t.pars.size()) - 1);
    const std::string& text = t.pars[size_t(pos.par)];
    const int x = p.h - t.rect.left - t.margin + t.hpos;
    ApplyFont(t);
    pos.ch = int(text.size());
    for (int i = 0; i < int(text.size()); ++i)
        if (PrefixWidth(t, text, i + 1) > x + t.charWidth / 2) {
            pos.ch = i;
            break;
        }
    return pos;
}

void EraseSelection(TxObj& t)
{
    const TX_POS a = std::min(t.anchor, t.caret);
    const TX_POS b = std::max(t.anchor, t.caret);
    if (a == b)
        return;
    std::string& first = t.pars[size_t(a.par)];
    first = first.substr(0, size_t(a.ch)) + t.pars[size_t(b.par)].substr(size_t(b.ch));
    t.pars.erase(t.pars.begin() + a.par + 1, t.pars.begin() + b.par + 1);
    t.anchor = t.caret = a;
    t.changed = true;
}

// Puts text at the caret in place of the selection; "\n" starts a new
// paragraph. False (and nothing changed) past the character limit.
bool InsertText(TxObj& t, const std::string& text)
{
    const long removed = long(SelectedText(t).size());
    if (t.limit > 0 && TotalChars(t) - removed + long(text.size()) > t.limit)
        return false;
    if (t.pars.empty())
        t.pars.emplace_back();
    EraseSelection(t);
    std::string& line = t.pars[size_t(t.caret.par)];
    const std::string tail = line.substr(size_t(t.caret.ch));
    line.erase(size_t(t.caret.ch));
    TX_POS at = t.caret;
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            t.pars.insert(t.pars.begin() + at.par + 1, std::string());
            at = {at.par + 1, 0};
        } else {
            t.pars[size_t(at.par)] += c;
            ++at.ch;
        }
    }
    t.pars[size_t(at.par)] += tail;
    t.anchor = t.caret = at;
    t.changed = true;
    return true;
}

// Backspace (-1) or Delete (+1) without a selection: the selection grows
// by one character first, over a paragraph end where needed.
void DeleteChar(TxObj& t, int dir)
{
    if (!t.HasSelection() && !t.pars.empty()) {
        TX_POS& c = t.caret;
        if (dir < 0)
            c = c.ch > 0 ? TX_POS{c.par, c.ch - 1}
                         : (c.par > 0 ? TX_POS{c.par - 1, int(t.pars[size_t(c.par - 1)].size())} : c);
        else
            c = c.ch < int(t.pars[size_t(c.par)].size()) ? TX_POS{c.par, c.ch + 1}
                                                          : (c.par + 1 < int(t.pars.size()) ? TX_POS{c.par + 1, 0} : c);
    }
    EraseSelection(t);
}

TX_POS Moved(const TxObj& t, TX_POS c, short key)
{
    const int len = t.pars.empty() ? 0 : int(t.pars[size_t(c.par)].size());
    switch (key) {
    case K_LEFT: return c.ch > 0 ? TX_POS{c.par, c.ch - 1} : Clamp(t, {c.par - 1, 1 << 30});
    case K_RIGHT: return c.ch < len ? TX_POS{c.par, c.ch + 1} : (c.par + 1 < int(t.pars.size()) ? TX_POS{c.par + 1, 0} : c);
    case K_UP: return Clamp(t, {c.par - 1, c.ch});
    case K_DOWN: return Clamp(t, {c.par + 1, c.ch});
    case K_PREV: return Clamp(t, {c.par - ViewLines(t), c.ch});
    case K_NEXT: return Clamp(t, {c.par + ViewLines(t), c.ch});
    case K_LHOME: return {c.par, 0};
    case K_LEND: return {c.par, len};
    case K_HOME: return {};
    case K_END: return Clamp(t, {1 << 30, 1 << 30});
    default: return c;
    }
}

bool IsMoveKey(short key)
{
    return (key >= K_UP && key <= K_END);
}

bool HandleChar(TxObj& t, const EVENT& ev)
{
    const short key = ev.v.chr.ch;
    if (IsMoveKey(key)) {
        t.caret = Moved(t, t.caret, key);
        if (!ev.v.chr.shift)
            t.anchor = t.caret;
    } else if (t.ReadOnly()) {
        return false;
    } else if (key == K_BS || key == K_DEL) {
        DeleteChar(t, key == K_BS ? -1 : 1);
    } else if (key == K_ENTER) {
        InsertText(t, "\n");
    } else if (key == K_TAB || (key >= 32 && key < 256 && !ev.v.chr.control)) {
        InsertText(t, std::string(1, char(key)));
    } else {
        return false;
    }
    if (t.changed)
        LinesChanged(t);
    ShowCaret(t);
    Redraw(t);
    return true;
}

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0xC0;
}

void SelectWord(TxObj& t, TX_POS p)
{
    if (t.pars.empty())
        return;
    const std::string& text = t.pars[size_t(p.par)];
    int a = p.ch, b = p.ch;
    while (a > 0 && IsWordChar(text[size_t(a - 1)]))
        --a;
    while (b < int(text.size()) && IsWordChar(text[size_t(b)]))
        ++b;
    t.anchor = {p.par, a};
    t.caret = {p.par, b};
}

bool HandleMouse(TxObj& t, const EVENT& ev)
{
    if (!Inside(t.rect, ev.v.mouse.where) || ev.v.mouse.button != MOUSE_BUTTON_PRIMARY)
        return false;
    const TX_POS p = PosAt(t, ev.v.mouse.where);
    if (ev.type == E_MOUSE_DBL) {
        SelectWord(t, p);
    } else {
        t.caret = p;
        if (!ev.v.mouse.shift)
            t.anchor = p;
    }
    Redraw(t);
    return true;
}

bool CopySelection(const TxObj& t)
{
    if (!t.HasSelection() || !xvt_cb_open(true))
        return false;
    const bool put = xvt_cb_put_data(CB_TEXT, SelectedText(t));
    xvt_cb_close();
    return put;
}

bool HandleCommand(TxObj& t, short tag)
{
    switch (tag) {
    case TX_CMD_COPY: return CopySelection(t), true;
    case TX_CMD_CUT:
        if (!t.ReadOnly() && CopySelection(t))
            EraseSelection(t);
        break;
    case TX_CMD_CLEAR:
        if (!t.ReadOnly())
            EraseSelection(t);
        break;
    case TX_CMD_PASTE: {
        if (t.ReadOnly() || !xvt_cb_open(false))
            break;
        const auto text = xvt_cb_get_data(CB_TEXT);
        xvt_cb_close();
        if (text)
            InsertText(t, *text);
        break;
    }
    default: return false;
    }
    if (t.changed)
        LinesChanged(t);
    ShowCaret(t);
    Redraw(t);
    return true;
}

void FillRect(WINDOW win, const RCT& r, COLOR color)
{
    CPEN pen;
    pen.pat = PAT_HOLLOW;
    CBRUSH brush;
    brush.color = color;
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_set_cbrush(win, &brush);
    xvt_dwin_draw_rect(win, &r);
}

} // namespace

namespace kit::detail {

std::string SelectedText(const TxObj& t)
{
    const TX_POS a = std::min(t.anchor, t.caret);
    const TX_POS b = std::max(t.anchor, t.caret);
    if (a == b || t.pars.empty())
        return {};
    if (a.par == b.par)
        return t.pars[size_t(a.par)].substr(size_t(a.ch), size_t(b.ch - a.ch));
    std::string text = t.pars[size_t(a.par)].substr(size_t(a.ch));
    for (int p = a.par + 1; p < b.par; ++p)
        text += "\n" + t.pars[size_t(p)];
    return text + "\n" + t.pars[size_t(b.par)].substr(0, size_t(b.ch));
}

void DrawTx(TxObj& t)
{
    RCT oldClip;
    xvt_dwin_get_clip(t.win, &oldClip);
    xvt_dwin_set_clip(t.win, &t.rect);
    xvt_dwin_set_draw_mode(t.win, M_COPY);
    FillRect(t.win, t.rect, COLOR_WHITE);
    ApplyFont(t);
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(t.win, &leading, &ascent, &descent);
    const TX_POS a = std::min(t.anchor, t.caret);
    const TX_POS b = std::max(t.anchor, t.caret);
    const int left = t.rect.left + t.margin - t.hpos;
    for (int line = t.origin, y = t.rect.top; line < int(t.pars.size()) && y < t.rect.bottom;
         ++line, y += t.lineHeight) {
        const std::string& text = t.pars[size_t(line)];
        if (line >= a.par && line <= b.par && a != b) {
            const int from = line == a.par ? PrefixWidth(t, text, a.ch) : 0;
            const int to = line == b.par ? PrefixWidth(t, text, b.ch) : PrefixWidth(t, text, int(text.size())) + t.charWidth;
            FillRect(t.win, {y, left + from, y + t.lineHeight, left + to}, COLOR_LTGRAY);
        }
        const std::string shown = ExpandTabs(t, text);
        xvt_dwin_set_fore_color(t.win, COLOR_BLACK);
        xvt_dwin_draw_text(t.win, left, y + leading + ascent, shown.c_str(), int(shown.size()));
        if (line == t.caret.par && !t.ReadOnly()) {
            const int x = left + PrefixWidth(t, text, t.caret.ch);
            FillRect(t.win, {y, x, y + t.lineHeight, x + 1}, COLOR_BLACK);
        }
    }
    xvt_dwin_set_clip(t.win, &oldClip);
}

} // namespace kit::detail

bool xvt_tx_process_event(WINDOW win, EVENT* ep)
{
    if (!ep)
        return false;
    bool used = false;
    for (TxObj* t : EditsOfWin(win)) {
        switch (ep->type) {
        case E_UPDATE: DrawTx(*t); break;
        case E_CHAR: used = HandleChar(*t, *ep) || used; break;
        case E_MOUSE_DOWN:
        case E_MOUSE_DBL: used = HandleMouse(*t, *ep) || used; break;
        case E_COMMAND: used = HandleCommand(*t, ep->v.cmd.tag) || used; break;
        default: break;
        }
    }
    return used;
}

// The text-edit model: paragraphs, selection, origin and callbacks, and the
// drawing of its visible lines. Editing by keys and commands is in
// TextEditInput.cpp.
#include "platform/kit/TextEditImpl.h"

#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using kit::detail::TxObj;

namespace {

std::vector<std::unique_ptr<TxObj>>& Edits()
{
    static std::vector<std::unique_ptr<TxObj>> edits;
    return edits;
}

// Edits whose window is gone go with it.
void Prune()
{
    std::erase_if(Edits(), [](const auto& t) { return !xvt_vobj_is_valid(t->win); });
}

void Measure(TxObj& t)
{
    kit::detail::ApplyFont(t);
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(t.win, &leading, &ascent, &descent);
    t.lineHeight = std::max(1, leading + ascent + descent);
    t.charWidth = std::max(1, xvt_dwin_get_text_width(t.win, "0", 1));
}

} // namespace

namespace kit::detail {

TxObj* FindTx(TXEDIT tx)
{
    Prune();
    for (const auto& t : Edits())
        if (t.get() == tx)
            return t.get();
    return nullptr;
}

std::vector<TxObj*> EditsOfWin(WINDOW win)
{
    Prune();
    std::vector<TxObj*> found;
    for (const auto& t : Edits())
        if (t->win == win)
            found.push_back(t.get());
    return found;
}

void ApplyFont(const TxObj& t)
{
    if (t.family.empty())
        return;
    xvt_dwin_set_font_family(t.win, t.family.c_str());
    xvt_dwin_set_font_size(t.win, t.size);
    xvt_dwin_set_font_style(t.win, t.style);
}

int LastOrigin(const TxObj& t)
{
    return std::max(0, int(t.pars.size()) - ViewLines(t));
}

int ViewLines(const TxObj& t)
{
    return std::max(1, (t.rect.bottom - t.rect.top) / t.lineHeight);
}

TX_POS Clamp(const TxObj& t, TX_POS p)
{
    if (t.pars.empty())
        return {};
    p.par = std::clamp(p.par, 0, int(t.pars.size()) - 1);
    p.ch = std::clamp(p.ch, 0, int(t.pars[size_t(p.par)].size()));
    return p;
}

void Notify(TxObj& t, TX_NOTIFY what, long value)
{
    if (!t.suspended && t.callback)
        t.callback(&t, what, value);
}

void Redraw(TxObj& t)
{
    if (!t.suspended)
        xvt_dwin_invalidate_rect(t.win, &t.rect);
}

void SetOrigin(TxObj& t, int line)
{
    line = std::clamp(line, 0, LastOrigin(t));
    if (line == t.origin)
        return;
    t.origin = line;
    Notify(t, TX_NOTIFY_ORIGIN, line);
    Redraw(t);
}

void LinesChanged(TxObj& t)
{
    Notify(t, TX_NOTIFY_LINES, long(t.pars.size()));
    SetOrigin(t, t.origin);
    Redraw(t);
}

void ShowCaret(TxObj& t)
{
    if (t.caret.par < t.origin)
        SetOrigin(t, t.caret.par);
    else if (t.caret.par >= t.origin + ViewLines(t))
        SetOrigin(t, t.caret.par - ViewLines(t) + 1);
}

std::string ExpandTabs(const TxObj& t, const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c != '\t') {
            out += c;
            continue;
        }
        const size_t stop = size_t(std::max(1, t.tabChars));
        out.append(stop - out.size() % stop, ' ');
    }
    return out;
}

long TotalChars(const TxObj& t)
{
    long n = 0;
    for (const auto& p : t.pars)
        n += long(p.size());
    return n;
}

} // namespace kit::detail

using namespace kit::detail;

TXEDIT xvt_tx_create(WINDOW win, const RCT* rct, unsigned long attrs, XVT_FNTID font, int margin, long limit)
{
    if (!xvt_vobj_is_valid(win) || !rct)
        return NULL_TXEDIT;
    auto t = std::make_unique<TxObj>();
    t->win = win;
    t->rect = *rct;
    t->attrs = attrs;
    t->margin = std::max(0, margin);
    t->limit = std::max(0L, limit);
    Prune();
    Edits().push_back(std::move(t));
    TxObj& made = *Edits().back();
    xvt_tx_set_font(&made, font);
    return &made;
}

void xvt_tx_destroy(TXEDIT tx)
{
    if (TxObj* t = FindTx(tx)) {
        const RCT r = t->rect;
        const WINDOW win = t->win;
        std::erase_if(Edits(), [t](const auto& e) { return e.get() == t; });
        xvt_dwin_invalidate_rect(win, &r);
    }
}

bool xvt_tx_is_valid(TXEDIT tx)
{
    return FindTx(tx) != nullptr;
}

WINDOW xvt_tx_get_win(TXEDIT tx)
{
    const TxObj* t = FindTx(tx);
    return t ? t->win : NULL_WIN;
}

unsigned long xvt_tx_get_attrs(TXEDIT tx)
{
    const TxObj* t = FindTx(tx);
    return t ? t->attrs : 0;
}

void xvt_tx_set_scroll_callback(TXEDIT tx, TX_SCROLL_CB cb)
{
    if (TxObj* t = FindTx(tx))
        t->callback = cb;
}

void xvt_tx_suspend(TXEDIT tx)
{
    if (TxObj* t = FindTx(tx))
        t->suspended = true;
}

void xvt_tx_resume(TXEDIT tx)
{
    TxObj* t = FindTx(tx);
    if (!t || !t->suspended)
        return;
    t->suspended = false;
    t->origin = std::clamp(t->origin, 0, LastOrigin(*t));
    Notify(*t, TX_NOTIFY_LINES, long(t->pars.size()));
    Notify(*t, TX_NOTIFY_ORIGIN, t->origin);
    Redraw(*t);
}

void xvt_tx_clear(TXEDIT tx)
{
    TxObj* t = FindTx(tx);
    if (!t)
        return;
    t->pars.clear();
    t->anchor = t->caret = {};
    t->hpos = 0;
    LinesChanged(*t);
}

bool xvt_tx_add_par(TXEDIT tx, int par, const char* text)
{
    TxObj* t = FindTx(tx);
    if (!t || !text)
        return false;
    const size_t len = std::strlen(text);
    if (t->limit > 0 && TotalChars(*t) + long(len) > t->limit)
        return false;
    const size_t at = par < 0 ? t->pars.size() : std::min(size_t(par), t->pars.size());
    if (std::memchr(text, '\n', len) == nullptr) {
        // One paragraph, the common case of a file read line by line.
        t->pars.emplace(t->pars.begin() + long(at), text, len);
    } else {
        std::vector<std::string> parts(1);
        for (size_t i = 0; i < len; ++i) {
            if (text[i] == '\n')
                parts.emplace_back();
            else if (!(text[i] == '\r' && i + 1 < len && text[i + 1] == '\n'))
                parts.back() += text[i];
        }
        t->pars.insert(t->pars.begin() + long(at), std::make_move_iterator(parts.begin()),
                       std::make_move_iterator(parts.end()));
    }
    LinesChanged(*t);
    return true;
}

int xvt_tx_get_num_pars(TXEDIT tx)
{
    const TxObj* t = FindTx(tx);
    return t ? int(t->pars.size()) : 0;
}

int xvt_tx_get_num_par_lines(TXEDIT tx, int par)
{
    const TxObj* t = FindTx(tx);
    return t && par >= 0 && par < int(t->pars.size()) ? 1 : 0;
}

int xvt_tx_get_num_lines(TXEDIT tx)
{
    return xvt_tx_get_num_pars(tx);
}

long xvt_tx_get_line_len(TXEDIT tx, int par, int line)
{
    const TxObj* t = FindTx(tx);
    if (!t || par < 0 || par >= int(t->pars.size()) || line != 0)
        return -1;
    return long(t->pars[size_t(par)].size());
}

char* xvt_tx_get_line(TXEDIT tx, int par, int line, char* buf, long size)
{
    const TxObj* t = FindTx(tx);
    if (!t || !buf || size <= 0 || par < 0 || par >= int(t->pars.size()) || line != 0)
        return nullptr;
    const std::string& text = t->pars[size_t(par)];
    const size_t n = std::min(text.size(), size_t(size - 1));
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return buf;
}

void xvt_tx_set_sel(TXEDIT tx, TX_POS start, TX_POS end)
{
    TxObj* t = FindTx(tx);
    if (!t)
        return;
    t->anchor = Clamp(*t, start);
    t->caret = Clamp(*t, end);
    Redraw(*t);
}

void xvt_tx_get_sel(TXEDIT tx, TX_POS* start, TX_POS* end)
{
    const TxObj* t = FindTx(tx);
    TX_POS a = t ? std::min(t->anchor, t->caret) : TX_POS{};
    TX_POS b = t ? std::max(t->anchor, t->caret) : TX_POS{};
    if (start)
        *start = a;
    if (end)
        *end = b;
}

long xvt_tx_get_sel_text(TXEDIT tx, char* buf, long size)
{
    const TxObj* t = FindTx(tx);
    const std::string text = t ? SelectedText(*t) : std::string();
    if (!buf || size <= 0)
        return long(text.size());
    const size_t n = std::min(text.size(), size_t(size - 1));
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return long(n);
}

int xvt_tx_get_origin(TXEDIT tx)
{
    const TxObj* t = FindTx(tx);
    return t ? t->origin : 0;
}

void xvt_tx_set_origin(TXEDIT tx, int line)
{
    if (TxObj* t = FindTx(tx))
        SetOrigin(*t, line);
}

int xvt_tx_get_hpos(TXEDIT tx)
{
    const TxObj* t = FindTx(tx);
    return t ? t->hpos : 0;
}

void xvt_tx_set_hpos(TXEDIT tx, int pixels)
{
    TxObj* t = FindTx(tx);
    if (!t)
        return;
    pixels = std::clamp(pixels, 0, kMaxHPos);
    if (pixels == t->hpos)
        return;
    t->hpos = pixels;
    Notify(*t, TX_NOTIFY_HPOS, pixels);
    Redraw(*t);
}

void xvt_tx_move(TXEDIT tx, const RCT* rct)
{
    TxObj* t = FindTx(tx);
    if (!t || !rct)
        return;
    Redraw(*t);
    t->rect = *rct;
    SetOrigin(*t, t->origin);
    Redraw(*t);
}

RCT xvt_tx_get_rect(TXEDIT tx)
{
    const TxObj* t = FindTx(tx);
    return t ? t->rect : RCT{};
}

int xvt_tx_get_view_lines(TXEDIT tx)
{
    const TxObj* t = FindTx(tx);
    return t ? ViewLines(*t) : 1;
}

int xvt_tx_get_line_height(TXEDIT tx)
{
    const TxObj* t = FindTx(tx);
    return t ? t->lineHeight : 1;
}

void xvt_tx_set_font(TXEDIT tx, XVT_FNTID font)
{
    TxObj* t = FindTx(tx);
    if (!t)
        return;
    char family[128] = {};
    if (font && xvt_font_get_family(font, family, sizeof family)) {
        t->family = family;
        t->size = xvt_font_get_size(font);
        t->style = XVT_FONT_STYLE_MASK(xvt_font_get_style(font));
    }
    Measure(*t);
    SetOrigin(*t, t->origin);
    Redraw(*t);
}

void xvt_tx_set_tabstop(TXEDIT tx, int chars)
{
    if (TxObj* t = FindTx(tx)) {
        t->tabChars = std::max(1, chars);
        Redraw(*t);
    }
}

bool xvt_tx_take_changed(TXEDIT tx)
{
    TxObj* t = FindTx(tx);
    if (!t)
        return false;
    return std::exchange(t->changed, false);
}

// Finding text in a text window, and the line helpers: one line out,
// one formatted line in, the selection by character count and the
// selected part of a line.
#include "SOURCE/views/TextWin.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

constexpr int kTxtNotFound = 2764;
constexpr int kMaxAddedLine = 1024;

// Upper case in Windows-1252: ASCII letters, the accented letters and
// the few letters whose capitals lie in 0x80..0x9F.
char Upper1252(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return char(u - 32);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return char(u - 32);
    switch (u) {
    case 0x9A: return char(0x8A);
    case 0x9C: return char(0x8C);
    case 0x9E: return char(0x8E);
    case 0xFF: return char(0x9F);
    default: return c;
    }
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), Upper1252);
    return text;
}

std::string ParText(TXEDIT tx, int par)
{
    std::string text;
    for (int l = 0; l < xvt_tx_get_num_par_lines(tx, par); ++l) {
        std::string line(size_t(std::max(0L, xvt_tx_get_line_len(tx, par, l))) + 1, '\0');
        if (xvt_tx_get_line(tx, par, l, line.data(), long(line.size())))
            text += line.c_str();
    }
    return text;
}

} // namespace

char* CTextWin::GetLineText(int par, int line, char* buf, int size) const
{
    if (mTx == NULL_TXEDIT)
        return nullptr;
    return xvt_tx_get_line(mTx, par, line, buf, size);
}

int CTextWin::Find(const char* text, int toLineEnd)
{
    if (mTx == NULL_TXEDIT || !text || !*text)
        return 0;
    const std::string wanted = Upper(text);
    TX_POS selStart, selEnd;
    xvt_tx_get_sel(mTx, &selStart, &selEnd);
    const int pars = xvt_tx_get_num_pars(mTx);
    // The first pass runs from the selection to the end, the second from
    // the top; only on the selection's own line in the first pass must a
    // match lie behind the selection's end.
    for (int pass = 0; pass < 2; ++pass) {
        for (int par = pass == 0 ? selStart.par : 0; par < pars; ++par) {
            const std::string line = Upper(ParText(mTx, par));
            const size_t from = pass == 0 && par == selEnd.par ? size_t(selEnd.ch) : 0;
            if (pass == 0 && par < selEnd.par)
                continue;
            const size_t at = line.find(wanted, from);
            if (at == std::string::npos)
                continue;
            const int end = toLineEnd ? int(line.size()) : int(at + wanted.size());
            xvt_tx_set_sel(mTx, {par, int(at)}, {par, end});
            const int origin = xvt_tx_get_origin(mTx);
            if (par < origin || par >= origin + xvt_tx_get_view_lines(mTx))
                ScrollTo(par, 0);
            return 1;
        }
    }
    if (!toLineEnd)
        MessageDlogTxt(kTxtNotFound);
    return 0;
}

void CTextWin::SelectOffset(long count)
{
    if (mTx == NULL_TXEDIT)
        return;
    const int pars = xvt_tx_get_num_pars(mTx);
    long n = 0;
    for (int par = 0; par < pars; ++par) {
        n += long(ParText(mTx, par).size()) + 2;
        if (n < count)
            continue;
        if (par + 1 < pars) {
            xvt_tx_set_sel(mTx, {par + 1, 0}, {par + 1, int(ParText(mTx, par + 1).size())});
            ScrollTo(par + 1, 0);
        }
        return;
    }
}

char* CTextWin::GetSelectedLine(char* buf, int size) const
{
    if (!buf || size <= 0)
        return buf;
    buf[0] = '\0';
    if (mTx == NULL_TXEDIT)
        return buf;
    TX_POS a, b;
    xvt_tx_get_sel(mTx, &a, &b);
    const std::string line = ParText(mTx, a.par);
    const size_t end = b.par == a.par ? size_t(b.ch) : line.size();
    const std::string part = line.substr(std::min(size_t(a.ch), line.size()), end - std::min(size_t(a.ch), end));
    std::snprintf(buf, size_t(size), "%s", part.c_str());
    return buf;
}

int AddTextLine(CTextWin* win, const char* format, ...)
{
    char line[kMaxAddedLine + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (!win || win->Tx() == NULL_TXEDIT || !xvt_tx_add_par(win->Tx(), -1, line)) {
        AssertFailed("Error adding line.", __FILE__, __LINE__);
        return -1;
    }
    return 0;
}

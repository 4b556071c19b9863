// Sizing dialog 504 (see Ask4Layout.h). Text widths are counted in
// characters of the dialog font's average width, which is what the
// template's layout pixels are made of.
#include "SOURCE/dialogs/Ask4Layout.h"

#include "SOURCE/dialogs/AskDlg504.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

bool IsSeparator(char c)
{
    return c == ' ' || c == ';' || c == '\t';
}

size_t LongestRun(std::string_view line)
{
    size_t longest = 0;
    size_t run = 0;
    for (char c : line) {
        run = IsSeparator(c) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// Lines of `line` wrapped at `perLine` characters, breaking after blanks
// where a word allows it.
int WrappedLines(std::string_view line, size_t perLine)
{
    int count = 1;
    size_t used = 0;
    size_t pos = 0;
    while (pos < line.size()) {
        size_t wordEnd = pos;
        while (wordEnd < line.size() && !IsSeparator(line[wordEnd]))
            ++wordEnd;
        const size_t word = wordEnd - pos + (wordEnd < line.size() ? 1 : 0);
        if (used > 0 && used + word > perLine) {
            ++count;
            used = 0;
        }
        used += word;
        while (used > perLine) { // a word longer than the line breaks inside
            ++count;
            used -= perLine;
        }
        pos = wordEnd + 1;
    }
    return count;
}

RCT RectOf(WINDOW ctl)
{
    RCT r{};
    xvt_vobj_get_outer_rect(ctl, &r);
    return r;
}

void MoveBy(WINDOW ctl, int dx, int dy, int grow)
{
    if (ctl == NULL_WIN)
        return;
    RCT r = RectOf(ctl);
    r.left += dx;
    r.right += dx + grow;
    r.top += dy;
    r.bottom += dy;
    xvt_vobj_move(ctl, &r);
}

void WidenLoneButton3(WINDOW dlg, const std::array<const char*, 4>& btn)
{
    if (!btn[2] || btn[3] || !std::strchr(btn[2], ' '))
        return;
    const WINDOW b3 = xvt_win_get_ctl(dlg, 3);
    const WINDOW b4 = xvt_win_get_ctl(dlg, 4);
    if (b3 == NULL_WIN || b4 == NULL_WIN)
        return;
    RCT r = RectOf(b3);
    r.left += 10;
    r.right = RectOf(b4).right - 10;
    xvt_vobj_move(b3, &r);
}

int MainClientWidth(RCT* client)
{
    const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    if (task == NULL_WIN || !xvt_vobj_is_valid(task))
        return 0;
    xvt_vobj_get_client_rect(task, client);
    return client->right - client->left;
}

// Grows the dialog and its text control to the text; the buttons move down
// by the height it grew.
void GrowToText(WINDOW dlg, std::string_view text, int clientWidth)
{
    const WINDOW txt = xvt_win_get_ctl(dlg, ASK4_TEXT);
    if (txt == NULL_WIN)
        return;
    const int wantW = Ask4WantedWidth(text, clientWidth);
    RCT box = RectOf(txt);
    RCT outer{};
    xvt_vobj_get_client_rect(dlg, &outer);
    const int dw = wantW + 8 - (box.right - box.left);
    if (dw >= 0) {
        box.right += dw;
        outer.right += dw;
    }
    const int wantH = Ask4WantedHeight(text, box.right - box.left - 8);
    const int dh = wantH + 16 - (box.bottom - box.top);
    if (dh >= 0) {
        box.bottom += dh;
        outer.bottom += dh;
        for (int id = 1; id <= 4; ++id)
            MoveBy(xvt_win_get_ctl(dlg, id), 0, dh, 0);
    }
    xvt_vobj_move(txt, &box);
    if (const WINDOW copy = xvt_win_get_ctl(dlg, ASK4_MEASURE); copy != NULL_WIN)
        xvt_vobj_move(copy, &box);
    xvt_vobj_move(dlg, &outer);
}

void CentreInMain(WINDOW dlg, const RCT& client)
{
    RCT r{};
    xvt_vobj_get_client_rect(dlg, &r);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    RCT placed{};
    placed.left = std::max(0, (client.right - client.left - w) / 2);
    placed.top = std::max(0, (client.bottom - client.top - h) / 2);
    placed.right = placed.left + w;
    placed.bottom = placed.top + h;
    xvt_vobj_move(dlg, &placed);
}

} // namespace

int Ask4WantedWidth(std::string_view text, int clientWidth)
{
    size_t run = 0;
    size_t line = 0;
    for (std::string_view l : Lines(text)) {
        run = std::max(run, LongestRun(l));
        line = std::max(line, l.size());
    }
    int wanted = std::max(int(run) * ASK4_CHAR_WIDTH, std::min(int(line) * ASK4_CHAR_WIDTH, ASK4_MAX_TEXT_WIDTH));
    if (clientWidth > 0)
        wanted = std::min(wanted, clientWidth - ASK4_CLIENT_MARGIN);
    return std::max(wanted, ASK4_CHAR_WIDTH);
}

int Ask4WantedHeight(std::string_view text, int width)
{
    const size_t perLine = size_t(std::max(1, width / ASK4_CHAR_WIDTH));
    int lines = 0;
    for (std::string_view l : Lines(text))
        lines += WrappedLines(l, perLine);
    return lines * ASK4_LINE_HEIGHT;
}

void LayoutAsk4Dialog(WINDOW dlg, std::string_view text, const std::array<const char*, 4>& btn)
{
    WidenLoneButton3(dlg, btn);
    RCT client{};
    const int clientWidth = MainClientWidth(&client);
    if (clientWidth <= 0)
        return;
    GrowToText(dlg, text, clientWidth);
    CentreInMain(dlg, client);
}

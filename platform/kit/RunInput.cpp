// The run input: lines of a file played as the user's menu choices and
// mouse actions once the start has finished.
#include "platform/kit/RunInput.h"

#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Core.h"
#include "platform/kit/Cp1252.h"
#include "platform/kit/Draw.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Menu.h"
#include "platform/kit/Window.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

namespace kit {
namespace {

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < line.size()) {
        const size_t start = line.find_first_not_of(" \t\r", pos);
        if (start == std::string_view::npos)
            break;
        size_t end = line.find_first_of(" \t\r", start);
        if (end == std::string_view::npos)
            end = line.size();
        words.push_back(line.substr(start, end - start));
        pos = end;
    }
    return words;
}

bool ParseInt(std::string_view text, int32_t& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string Folded(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (c != '~')
            out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return out;
}

// The item of `items` (ended by a zero tag) whose title is `title`.
const MENU_ITEM* FindTitled(const MENU_ITEM* items, std::string_view title)
{
    const std::string wanted = Folded(title);
    for (const MENU_ITEM* item = items; item && item->tag != 0; ++item)
        if (item->text && Folded(item->text) == wanted)
            return item;
    return nullptr;
}

// The titles of `items` in UTF-8, separated by commas, for an error text.
std::string TitlesOf(const MENU_ITEM* items)
{
    std::string list;
    for (const MENU_ITEM* item = items; item && item->tag != 0; ++item) {
        if (!item->text || !*item->text)
            continue;
        if (!list.empty())
            list += ", ";
        list += detail::Cp1252ToUtf8(item->text);
    }
    return list.empty() ? "none" : list;
}

// The window the mouse lines act on: the task window's first child.
WINDOW DrawingWindow()
{
    const std::vector<WINDOW> children = detail::Children(detail::TaskWindow());
    return children.empty() ? NULL_WIN : children.front();
}

std::string ChooseMenuPath(std::string_view path)
{
    const WINDOW task = detail::TaskWindow();
    MENU_ITEM* tree = task ? xvt_menu_get_tree(task) : nullptr;
    if (!tree)
        return "the task window has no menu";
    const std::string titles = detail::Utf8ToCp1252(path);
    const MENU_ITEM* items = tree;
    const MENU_ITEM* found = nullptr;
    size_t pos = 0;
    while (items && pos <= titles.size()) {
        size_t slash = titles.find('/', pos);
        if (slash == std::string::npos)
            slash = titles.size();
        found = FindTitled(items, std::string_view(titles).substr(pos, slash - pos));
        if (!found)
            break;
        pos = slash + 1;
        items = found->child;
    }
    const bool complete = found && pos > titles.size();
    const int tag = complete ? found->tag : 0;
    const std::string there = complete ? std::string() : TitlesOf(found ? found->child : items);
    xvt_res_free_menu_tree(tree);
    if (!complete)
        return "no such menu item; the titles there: " + there;
    return ChooseMenuItem(task, tag) ? std::string() : "the menu item cannot be chosen now";
}

std::string PlayMouse(std::string_view action, const std::vector<std::string_view>& words)
{
    PNT where{};
    const bool shift = words.size() == 4 && words[3] == "shift";
    if (words.size() != (shift ? 4u : 3u) || !ParseInt(words[1], where.h) || !ParseInt(words[2], where.v))
        return "expected two pixel numbers";
    const WINDOW win = DrawingWindow();
    if (win == NULL_WIN)
        return "the task window has no drawing window";
    if (action == "press" || action == "click")
        InjectMouse(win, E_MOUSE_DOWN, where, MOUSE_BUTTON_PRIMARY, shift);
    if (action == "move")
        InjectMouse(win, E_MOUSE_MOVE, where, MOUSE_BUTTON_PRIMARY, shift);
    if (action == "release" || action == "click")
        InjectMouse(win, E_MOUSE_UP, where, MOUSE_BUTTON_PRIMARY, shift);
    return {};
}

// The window of the title that the line gives from word `firstWord` on: a
// child of the task window, else a top-level window; a title ending in '*'
// names the first window whose title begins so. NULL_WIN when none has it.
WINDOW ChildTitled(std::string_view line, std::string_view firstWord)
{
    const size_t start = line.find(firstWord);
    const size_t last = line.find_last_not_of(" \t\r");
    std::string title = detail::Utf8ToCp1252(line.substr(start, last - start + 1));
    const bool prefix = title.size() > 1 && title.back() == '*';
    if (prefix)
        title.pop_back();
    // The task window's children first, then the top-level windows.
    const WINDOW screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    for (WINDOW parent : {detail::TaskWindow(), screen}) {
        for (WINDOW child : detail::Children(parent)) {
            char text[256] = {};
            xvt_vobj_get_title(child, text, sizeof text);
            if (prefix ? std::string_view(text).starts_with(title) : title == text)
                return child;
        }
    }
    return NULL_WIN;
}

// Saves the picture of the task window's child of that title.
std::string SaveTitled(std::string_view line)
{
    const std::vector<std::string_view> words = Words(line);
    if (words.size() < 3)
        return "expected a path and a title";
    const WINDOW child = ChildTitled(line, words[2]);
    if (child == NULL_WIN)
        return "no window of that title";
    return SaveWindowPng(child, std::string(words[1])) ? std::string() : "the picture cannot be written";
}

// Sends the control event of a control id to the child of that title, as
// a click on a button of the window.
std::string ControlTitled(std::string_view line)
{
    const std::vector<std::string_view> words = Words(line);
    int32_t id = 0;
    if (words.size() < 3 || !ParseInt(words[1], id) || id <= 0 || id > 32767)
        return "expected a control number and a title";
    const WINDOW child = ChildTitled(line, words[2]);
    if (child == NULL_WIN)
        return "no window of that title";
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(id);
    ev.v.ctl.ci.win = xvt_win_get_ctl(child, int(id));
    InjectEvent(child, ev);
    return {};
}

// Queues the answer of the next file dialog: the rest of the line, a
// path, chosen.
std::string AnswerFileDialog(std::string_view line)
{
    const size_t start = line.find_first_not_of(" \t", line.find("file") + 4);
    const size_t last = line.find_last_not_of(" \t\r");
    if (start == std::string_view::npos)
        return "expected a path";
    PushFileDialogAnswer(FL_CHOSEN, {detail::Utf8ToCp1252(line.substr(start, last - start + 1))});
    return {};
}

} // namespace

std::string PlayInputLine(std::string_view line)
{
    const std::vector<std::string_view> words = Words(line);
    if (words.empty())
        return "empty line";
    const std::string_view action = words[0];
    std::string error;
    if (action == "menu") {
        const size_t start = line.find("menu") + 4;
        const size_t first = line.find_first_not_of(" \t", start);
        const size_t last = line.find_last_not_of(" \t\r");
        error = first == std::string_view::npos ? "no menu titles" : ChooseMenuPath(line.substr(first, last - first + 1));
    } else if (action == "command") {
        int32_t tag = 0;
        if (words.size() != 2 || !ParseInt(words[1], tag) || tag <= 0 || tag > 32767)
            error = "expected a command number";
        else if (detail::TaskWindow() == NULL_WIN)
            error = "no task window";
        else
            InjectCommand(detail::TaskWindow(), short(tag));
    } else if (action == "press" || action == "release" || action == "move" || action == "click") {
        error = PlayMouse(action, words);
    } else if (action == "save") {
        xvt_app_process_pending_events();
        error = SaveTitled(line);
    } else if (action == "control") {
        xvt_app_process_pending_events();
        error = ControlTitled(line);
    } else if (action == "file") {
        error = AnswerFileDialog(line);
    } else {
        error = "unknown action";
    }
    if (error.empty())
        xvt_app_process_pending_events();
    return error;
}

void PlayInputStream(std::istream& in)
{
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        if (!IsAppRunning())
            break;
        const std::string error = PlayInputLine(line);
        if (error.empty())
            std::printf("kit input: %s\n", line.c_str());
        else
            std::printf("kit input: %s: %s\n", line.c_str(), error.c_str());
        std::fflush(stdout);
    }
}

namespace detail {

void PlayRunInput()
{
    const char* file = std::getenv("ZLX_KIT_INPUT");
    if (!file || !*file)
        return;
    if (std::strcmp(file, "-") == 0) {
        PlayInputStream(std::cin);
        return;
    }
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "kit: the input file %s cannot be read\n", file);
        return;
    }
    PlayInputStream(in);
}

} // namespace detail
} // namespace kit

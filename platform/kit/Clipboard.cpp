// The clipboard by named format. What is put stays pending until close, so a
// reader never sees half a write; headless, the contents live in memory.
#include "platform/kit/Clipboard.h"

#include "platform/kit/Core.h"

#include <map>

using namespace kit::detail;

namespace {

struct ClipState {
    bool open = false;
    bool writing = false;
    std::map<std::string, std::string> pending;
    std::map<std::string, std::string> contents;  // headless contents
};

ClipState& State()
{
    static ClipState state;
    return state;
}

} // namespace

bool xvt_cb_open(bool for_writing)
{
    auto& s = State();
    if (s.open)
        return false;
    s.open = true;
    s.writing = for_writing;
    s.pending.clear();
    return true;
}

bool xvt_cb_put_data(std::string_view format, std::string_view bytes)
{
    auto& s = State();
    if (!s.open || !s.writing || format.empty())
        return false;
    s.pending[std::string(format)] = std::string(bytes);
    return true;
}

std::optional<std::string> xvt_cb_get_data(std::string_view format)
{
    auto& s = State();
    if (!s.open || s.writing)
        return std::nullopt;
    if (TheBackend().HasDesktopClipboard())
        return TheBackend().ClipboardGet(format);
    const auto it = s.contents.find(std::string(format));
    if (it == s.contents.end())
        return std::nullopt;
    return it->second;
}

void xvt_cb_close()
{
    auto& s = State();
    if (!s.open)
        return;
    if (s.writing) {
        if (TheBackend().HasDesktopClipboard())
            TheBackend().ClipboardPut(s.pending);
        else
            s.contents = s.pending;
    }
    s.pending.clear();
    s.open = false;
    s.writing = false;
}

bool xvt_cb_has_format(std::string_view format)
{
    if (TheBackend().HasDesktopClipboard())
        return TheBackend().ClipboardHas(format);
    return State().contents.contains(std::string(format));
}

namespace kit::detail {

void ResetClipboard() { State() = ClipState{}; }

} // namespace kit::detail

// The tooltip record and its placement: the text measured in the kit's
// tooltip font, each line cut at the widest allowed, the box put below the
// tracked point and kept on the screen.
#include "platform/kit/ToolTip.h"

#include "platform/kit/App.h"
#include "platform/kit/FontMap.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <optional>

namespace kit {

namespace {

constexpr int kPadding = 4;
constexpr int kBalloonTail = 12;

std::optional<ToolTip>& Shown()
{
    static std::optional<ToolTip> shown;
    return shown;
}

detail::ToolTipHooks& Hooks()
{
    static detail::ToolTipHooks hooks;
    return hooks;
}

long sNextId = 1;

// The box of the text: as wide as its widest line up to maxWidth, one line
// height per line, placed below the point (below its tail for a balloon).
RCT PlaceBox(std::string_view text, PNT track, bool balloon, int maxWidth)
{
    const KitFont font = PortableToFont("helvetica,9");
    int width = 0;
    int lines = 0;
    for (size_t start = 0; start <= text.size(); ++lines) {
        const size_t end = std::min(text.find('\n', start), text.size());
        width = std::max(width, FontTextWidth(font, text.substr(start, end - start)));
        start = end + 1;
    }
    if (maxWidth > 0)
        width = std::min(width, maxWidth);
    const int w = width + 2 * kPadding;
    const int h = lines * FontLineHeight(font) + 2 * kPadding;
    RCT box{track.v + (balloon ? kBalloonTail : 2), track.h - (balloon ? kBalloonTail : 0), 0, 0};
    RCT screen{};
    xvt_vobj_get_client_rect(reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)), &screen);
    if (screen.right > 0)
        box.left = std::clamp(box.left, 0, std::max(0, screen.right - w));
    if (screen.bottom > 0 && box.top + h > screen.bottom)
        box.top = std::max(0, track.v - h - (balloon ? kBalloonTail : 2));
    box.right = box.left + w;
    box.bottom = box.top + h;
    return box;
}

} // namespace

long OpenToolTip(std::string_view text, PNT track, bool balloon, int maxWidth)
{
    if (text.empty() || !IsAppRunning())
        return 0;
    if (Shown())
        CloseToolTip(Shown()->Id);
    ToolTip tip{sNextId++, std::string(text), track, balloon, maxWidth, PlaceBox(text, track, balloon, maxWidth)};
    if (Hooks().Show && !Hooks().Show(tip))
        return 0;
    Shown() = std::move(tip);
    return Shown()->Id;
}

bool IsToolTipOpen(long id)
{
    return id != 0 && Shown() && Shown()->Id == id;
}

void CloseToolTip(long id)
{
    if (!IsToolTipOpen(id))
        return;
    if (Hooks().Hide)
        Hooks().Hide(id);
    Shown().reset();
}

const ToolTip* ShownToolTip()
{
    return Shown() ? &*Shown() : nullptr;
}

void detail::SetToolTipHooks(const ToolTipHooks& hooks)
{
    Hooks() = hooks;
}

} // namespace kit

// Icon and progress-bar controls: their state beside the window objects,
// dropped with the control, and shown by the backend on every change.
#include "platform/kit/PictureCtl.h"

#include "platform/kit/Core.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cairo.h>
#include <map>

namespace {

struct PictureState {
    int iconNo = 0;
    std::shared_ptr<const kit::Picture> icon;
    int percent = 0;
    int pulses = 0;
};

std::map<WINDOW, PictureState>& States()
{
    static std::map<WINDOW, PictureState> states;
    return states;
}

// The state of a live control of `kind`; null for anything else.
PictureState* StateOf(WINDOW ctl, WIN_TYPE kind)
{
    std::erase_if(States(), [](const auto& e) { return !xvt_vobj_is_valid(e.first); });
    const kit::detail::WinObj* w = kit::detail::Find(ctl);
    if (!w || w->destroying || w->kind != kind)
        return nullptr;
    return &States()[ctl];
}

const PictureState* Peek(WINDOW ctl)
{
    const auto it = States().find(ctl);
    return it != States().end() && xvt_vobj_is_valid(ctl) ? &it->second : nullptr;
}

void Changed(WINDOW ctl)
{
    if (kit::detail::WinObj* w = kit::detail::Find(ctl))
        kit::detail::TheBackend().ControlChanged(*w);
}

} // namespace

namespace kit {

std::unique_ptr<Picture> LoadPngPicture(const std::filesystem::path& path)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    auto pic = std::make_unique<Picture>();
    pic->Width = cairo_image_surface_get_width(s);
    pic->Height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    pic->Rgba.resize(size_t(pic->Width) * size_t(pic->Height) * 4);
    for (int y = 0; y < pic->Height; ++y) {
        for (int x = 0; x < pic->Width; ++x) {
            uint32_t px = 0;
            std::copy_n(data + size_t(y) * size_t(stride) + size_t(x) * 4, 4, reinterpret_cast<unsigned char*>(&px));
            const unsigned a = alpha ? px >> 24 : 255;
            // Cairo keeps colours premultiplied by alpha.
            const auto straight = [a](unsigned c) { return uint8_t(a == 0 ? 0 : std::min(255u, c * 255 / a)); };
            uint8_t* out = pic->Rgba.data() + (size_t(y) * size_t(pic->Width) + size_t(x)) * 4;
            out[0] = straight((px >> 16) & 0xFF);
            out[1] = straight((px >> 8) & 0xFF);
            out[2] = straight(px & 0xFF);
            out[3] = uint8_t(a);
        }
    }
    cairo_surface_destroy(s);
    return pic;
}

void SetControlIcon(WINDOW ctl, int no, std::shared_ptr<const Picture> pic)
{
    PictureState* s = StateOf(ctl, WC_ICON);
    if (!s || (s->iconNo == no && s->icon == pic))
        return;
    s->iconNo = no;
    s->icon = std::move(pic);
    Changed(ctl);
}

int ControlIconNo(WINDOW ctl)
{
    const PictureState* s = Peek(ctl);
    return s ? s->iconNo : 0;
}

std::shared_ptr<const Picture> ControlIcon(WINDOW ctl)
{
    const PictureState* s = Peek(ctl);
    return s ? s->icon : nullptr;
}

void SetProgressPos(WINDOW ctl, int percent)
{
    PictureState* s = StateOf(ctl, WC_PROGRESS);
    if (!s)
        return;
    percent = std::clamp(percent, 0, 100);
    if (s->percent == percent)
        return;
    s->percent = percent;
    Changed(ctl);
}

void SetProgressRunning(WINDOW ctl)
{
    PictureState* s = StateOf(ctl, WC_PROGRESS);
    if (!s)
        return;
    s->percent = -1;
    ++s->pulses;
    Changed(ctl);
}

int ProgressPos(WINDOW ctl)
{
    const PictureState* s = Peek(ctl);
    return s ? s->percent : 0;
}

int ProgressPulses(WINDOW ctl)
{
    const PictureState* s = Peek(ctl);
    return s ? s->pulses : 0;
}

} // namespace kit

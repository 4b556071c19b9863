// The font chooser of the backend, when it has one.
#include "platform/kit/FontDialog.h"

namespace kit {

namespace {

detail::NativeFontChooser& Chooser()
{
    static detail::NativeFontChooser chooser = nullptr;
    return chooser;
}

} // namespace

int ChooseFontNative(WINDOW win, const char* title, FontChoice& choice)
{
    return Chooser() != nullptr ? Chooser()(win, title ? title : "", choice) : -1;
}

void detail::SetNativeFontChooser(NativeFontChooser chooser)
{
    Chooser() = chooser;
}

} // namespace kit

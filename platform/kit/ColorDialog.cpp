// The colour chooser: the script's answer, else the backend's chooser.
#include "platform/kit/ColorDialog.h"

#include <utility>

namespace kit {

namespace {

detail::NativeColorChooser& Chooser()
{
    static detail::NativeColorChooser chooser = nullptr;
    return chooser;
}

ColorChoiceScript& Script()
{
    static ColorChoiceScript script;
    return script;
}

} // namespace

int ChooseColorNative(WINDOW owner, const char* title, ColorChoice& choice)
{
    if (Script())
        return Script()(choice) ? 1 : 0;
    return Chooser() != nullptr ? Chooser()(owner, title ? title : "", choice) : -1;
}

void SetColorChoiceScript(ColorChoiceScript script)
{
    Script() = std::move(script);
}

void detail::SetNativeColorChooser(NativeColorChooser chooser)
{
    Chooser() = chooser;
}

} // namespace kit

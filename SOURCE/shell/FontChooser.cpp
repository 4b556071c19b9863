// The font chooser: the scripted answer where one is set, else "cancelled"
// with a trace line, since no chooser dialog can be shown yet.
#include "SOURCE/shell/FontChooser.h"

#include "SOURCE/base/Trace.h"

#include <utility>

namespace {

FontChoiceScript& Script()
{
    static FontChoiceScript script;
    return script;
}

} // namespace

void SetFontChoiceScript(FontChoiceScript script)
{
    Script() = std::move(script);
}

int ChooseFontDlog(WINDOW /*parent*/, LogFontRec* font, const char* title)
{
    if (!font)
        return 0;
    if (Script())
        return Script()(title ? title : "", *font) ? 1 : 0;
    TraceMsg(0, "ChooseFontDlog: no font chooser can be shown; \"%s\" cancelled\n", title ? title : "");
    return 0;
}

// The font dialog: a queued answer, else the route a display gives it.
#include "platform/forms/FontDialog.h"

#include "platform/forms/Dialogwege.h"

#include <deque>

namespace forms {
namespace {

struct FontScript {
    std::deque<TSchriftWahl> answers;
    TSchriftWahl start;
};

FontScript& TheFontScript()
{
    static FontScript script;
    return script;
}

} // namespace

std::optional<TSchriftWahl> ExecuteFontDialog(const TSchriftWahl& start)
{
    auto& script = TheFontScript();
    script.start = start;
    if (script.answers.empty()) {
        const auto& weg = DieDialogwege().Schrift;
        return weg ? weg(start) : std::nullopt;
    }
    TSchriftWahl answer = std::move(script.answers.front());
    script.answers.pop_front();
    return answer;
}

void QueueFontDialogAnswer(TSchriftWahl schrift)
{
    TheFontScript().answers.push_back(std::move(schrift));
}

const TSchriftWahl& LastFontDialogStart()
{
    return TheFontScript().start;
}

void ResetFontDialogs()
{
    TheFontScript() = {};
}

} // namespace forms

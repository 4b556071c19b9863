// The colour dialog: a queued answer, else the route a display gives it.
#include "platform/forms/FarbDialog.h"

#include "platform/forms/Dialogwege.h"

#include <deque>

namespace forms {
namespace {

struct FarbSkript {
    std::deque<int32_t> antworten;
    int32_t start = 0;
};

FarbSkript& DasFarbSkript()
{
    static FarbSkript skript;
    return skript;
}

} // namespace

std::optional<int32_t> ExecuteColorDialog(int32_t start)
{
    auto& skript = DasFarbSkript();
    skript.start = start;
    if (skript.antworten.empty()) {
        const auto& weg = DieDialogwege().Farbe;
        return weg ? weg(start) : std::nullopt;
    }
    const int32_t antwort = skript.antworten.front();
    skript.antworten.pop_front();
    return antwort;
}

void QueueColorDialogAnswer(int32_t farbe)
{
    DasFarbSkript().antworten.push_back(farbe);
}

int32_t LastColorDialogStart()
{
    return DasFarbSkript().start;
}

void ResetColorDialogs()
{
    DasFarbSkript() = {};
}

} // namespace forms

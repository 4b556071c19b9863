// Message boxes: recorded, answered from a queue, else by the route a
// display gives them, else cautiously.
#include "platform/forms/MessageBox.h"

#include "platform/forms/Dialogwege.h"

#include <deque>

namespace forms {
namespace {

struct Script {
    std::deque<int> answers;
    std::vector<ShownBox> shown;
};

Script& TheScript()
{
    static Script script;
    return script;
}

// The button an unattended run presses: the one that changes least.
int CautiousAnswer(uint16_t buttons)
{
    if (buttons & Btn::Cancel)
        return Res::Cancel;
    if (buttons & Btn::No)
        return Res::No;
    if (buttons & Btn::OK || buttons == 0)
        return Res::OK;
    static constexpr int kResultOfBit[] = {Res::Yes,   Res::No,  Res::OK,      Res::Cancel,
                                           Res::Abort, Res::Retry, Res::Ignore, Res::All,
                                           Res::NoToAll, Res::YesToAll};
    for (unsigned bit = 0; bit < std::size(kResultOfBit); ++bit)
        if (buttons & (1u << bit))
            return kResultOfBit[bit];
    return Res::OK;
}

} // namespace

int ShowMessageBox(BoxKind kind, uint16_t buttons, std::string_view text, int helpCtx)
{
    auto& script = TheScript();
    script.shown.push_back({kind, buttons, helpCtx, std::string(text)});
    if (script.answers.empty()) {
        const auto& weg = DieDialogwege().Nachricht;
        return weg ? weg(kind, buttons ? buttons : Btn::OK, text) : CautiousAnswer(buttons);
    }
    const int answer = script.answers.front();
    script.answers.pop_front();
    return answer;
}

void QueueAnswer(int result)
{
    TheScript().answers.push_back(result);
}

const std::vector<ShownBox>& ShownBoxes()
{
    return TheScript().shown;
}

void ResetBoxes()
{
    TheScript() = {};
}

} // namespace forms

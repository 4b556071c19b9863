// Question seam, headless side: logs every note and question, answers from
// the scripted queue, otherwise (unattended) with the first button.
//
// A backend with a user at the screen installs a presenter; while one is set
// and the run is attended, it asks the user instead.
#include "platform/kit/Question.h"

#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

namespace kit {
namespace {

struct SeamState {
    std::mutex mutex;
    std::deque<int> script;
    bool unattended = true;
    std::function<void(std::string_view)> sink;
    std::vector<std::string> log;
    QuestionPresenter presenter;
};

SeamState& State()
{
    static SeamState state;
    return state;
}

// Caller holds the mutex.
void LogLine(SeamState& s, std::string line)
{
    if (s.sink)
        s.sink(line);
    else
        s.log.push_back(std::move(line));
}

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    out += '"';
    return out;
}

std::string ButtonList(std::span<const std::string_view> buttons)
{
    std::string out = "[";
    bool first = true;
    for (auto label : buttons) {
        if (label.empty())
            continue;
        if (!first)
            out += '|';
        out += label;
        first = false;
    }
    out += ']';
    return out;
}

// The first shown button; 0 when every label is empty.
int FirstButton(std::span<const std::string_view> buttons)
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (!buttons[i].empty())
            return static_cast<int>(i);
    return 0;
}

bool IsShown(std::span<const std::string_view> buttons, int index)
{
    return index >= 0 && static_cast<size_t>(index) < buttons.size() && !buttons[static_cast<size_t>(index)].empty();
}

} // namespace

void Note(std::string_view text)
{
    auto& s = State();
    QuestionPresenter presenter;
    {
        std::lock_guard lock(s.mutex);
        LogLine(s, "==>> Note: " + Quoted(text));
        if (s.unattended || !s.presenter)
            return;
        presenter = s.presenter;
    }
    const std::string_view ok[] = {"OK"};
    const ModalRun run;
    presenter(text, ok);
}

int Ask(std::string_view text, std::span<const std::string_view> buttons)
{
    if (buttons.size() > 4)
        buttons = buttons.first(4);
    auto& s = State();
    std::unique_lock lock(s.mutex);
    const std::string head = "==>> Ask: " + Quoted(text) + " " + ButtonList(buttons) + " -> ";
    if (!s.script.empty()) {
        const int answer = s.script.front();
        s.script.pop_front();
        if (IsShown(buttons, answer)) {
            LogLine(s, head + std::to_string(answer) + " (script)");
            return answer;
        }
        // A script answer naming no shown button is a faulty test script:
        // say so and fall back to the first button rather than return junk.
        const int first = FirstButton(buttons);
        LogLine(s, head + std::to_string(first) + " (script answer " + std::to_string(answer)
                       + " names no button, first button)");
        return first;
    }
    if (s.unattended || !s.presenter) {
        const int first = FirstButton(buttons);
        LogLine(s, head + std::to_string(first) + " (unattended, first button)");
        return first;
    }
    const QuestionPresenter presenter = s.presenter;
    lock.unlock();
    int answer = 0;
    {
        const ModalRun run;
        answer = presenter(text, buttons);
    }
    if (!IsShown(buttons, answer))
        answer = FirstButton(buttons);
    lock.lock();
    LogLine(s, head + std::to_string(answer) + " (user)");
    return answer;
}

void PushScriptedAnswer(int buttonIndex)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.script.push_back(buttonIndex);
}

void ClearScriptedAnswers()
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.script.clear();
}

void SetUnattended(bool unattended)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.unattended = unattended;
}

bool IsUnattended()
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.unattended;
}

void SetQuestionLogSink(std::function<void(std::string_view line)> sink)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

std::vector<std::string> TakeQuestionLog()
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.log, {});
}

void SetQuestionPresenter(QuestionPresenter presenter)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.presenter = std::move(presenter);
}

namespace detail {

void LogSeamLine(std::string line)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LogLine(s, std::move(line));
}

} // namespace detail

} // namespace kit

void xvt_dm_post_note(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(n));
    }
    va_end(args);
    kit::Note(text);
}

void xvt_dm_post_error(const char* text)
{
    kit::Note(text ? text : "");
}

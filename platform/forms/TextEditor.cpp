// The headless text control, clipboard and save dialog.
#include "platform/forms/TextEditor.h"

#include "platform/forms/Dialogwege.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>

namespace forms {
namespace {

struct SaveScript {
    std::deque<TDateiWahl> answers;
    int shown = 0;
};

SaveScript& TheSaveScript()
{
    static SaveScript script;
    return script;
}

SaveScript& TheOpenScript()
{
    static SaveScript script;
    return script;
}

TDialogStart& TheLastStart()
{
    static TDialogStart start;
    return start;
}

// A queued answer, else the route a display gives the dialog, else none.
std::optional<TDateiWahl> Answer(SaveScript& script, int filterIndex,
                                 const std::filesystem::path& vorschlag, bool speichern, std::string_view filter)
{
    ++script.shown;
    TheLastStart() = {filterIndex, vorschlag};
    if (script.answers.empty()) {
        const auto& weg = DieDialogwege().Datei;
        return weg ? weg(speichern, filter, filterIndex, vorschlag) : std::nullopt;
    }
    TDateiWahl answer = std::move(script.answers.front());
    script.answers.pop_front();
    if (answer.FileName.empty())
        return std::nullopt;
    if (answer.FilterIndex == 0)
        answer.FilterIndex = filterIndex;
    return answer;
}

std::string& TheClipboard()
{
    static std::string text;
    return text;
}

} // namespace

std::string TMemo::SelText() const
{
    const size_t start = std::min(size_t(std::max(SelStart, 0)), Text.size());
    return Text.substr(start, size_t(std::max(SelLength, 0)));
}

void TMemo::SetSelText(std::string_view text)
{
    const size_t start = std::min(size_t(std::max(SelStart, 0)), Text.size());
    const size_t length = std::min(size_t(std::max(SelLength, 0)), Text.size() - start);
    Text.replace(start, length, text);
    SelStart = int32_t(start + text.size());
    SelLength = 0;
    Modified = true;
}

bool TMemo::LoadFromFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    Text = bytes.str();
    SelStart = SelLength = 0;
    return !in.bad();
}

bool TMemo::SaveToFile(const std::filesystem::path& file) const
{
    return os::WriteFileAtomic(file, Text) == 0;
}

void SetClipboardText(std::string_view text)
{
    TheClipboard() = text;
}

std::string ClipboardText()
{
    return TheClipboard();
}

std::optional<TDateiWahl> ExecuteSaveDialog(std::string_view filter, int filterIndex,
                                            const std::filesystem::path& vorschlag)
{
    return Answer(TheSaveScript(), filterIndex, vorschlag, true, filter);
}

std::optional<TDateiWahl> ExecuteOpenDialog(std::string_view filter, int filterIndex,
                                            const std::filesystem::path& vorschlag)
{
    return Answer(TheOpenScript(), filterIndex, vorschlag, false, filter);
}

std::optional<std::filesystem::path> ExecuteDirectoryDialog(const std::filesystem::path& start)
{
    auto& script = TheOpenScript();
    if (!script.answers.empty()) {
        const auto wahl = Answer(script, 1, start, false, {});
        if (!wahl)
            return std::nullopt;
        return std::filesystem::is_directory(wahl->FileName) ? wahl->FileName : wahl->FileName.parent_path();
    }
    ++script.shown;
    TheLastStart() = {1, start};
    const auto& weg = DieDialogwege().Verzeichnis;
    return weg ? weg(start) : std::nullopt;
}

void QueueOpenDialogAnswer(std::filesystem::path file, int filterIndex)
{
    TheOpenScript().answers.push_back({std::move(file), filterIndex});
}

const TDialogStart& LastFileDialog()
{
    return TheLastStart();
}

void QueueSaveDialogAnswer(std::filesystem::path file, int filterIndex)
{
    TheSaveScript().answers.push_back({std::move(file), filterIndex});
}

int SaveDialogsShown()
{
    return TheSaveScript().shown;
}

void ResetSaveDialogs()
{
    TheSaveScript() = {};
    TheOpenScript() = {};
    TheLastStart() = {};
}

} // namespace forms

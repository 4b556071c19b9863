// Headless beep and text viewer: beeps are counted, shown files recorded.
#include "platform/forms/Controls.h"

#include <atomic>
#include <mutex>

namespace forms {
namespace {
std::atomic<int> gBeeps{0};
std::mutex gShownMutex;
std::vector<std::filesystem::path> gShown;
std::string Gekuerzt(std::string_view text, int maxLength)
{
    if (maxLength > 0 && text.size() > size_t(maxLength))
        text = text.substr(0, size_t(maxLength));
    return std::string(text);
}

} // namespace

void TEdit::Tippen(std::string_view text)
{
    Text = Gekuerzt(text, MaxLength);
}

void TComboBox::Waehlen(std::string_view text)
{
    Text = std::string(text);
    ItemIndex = -1;
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i] == text) {
            ItemIndex = int(i);
            break;
        }
}

void TComboBox::Tippen(std::string_view text)
{
    Waehlen(Gekuerzt(text, MaxLength));
}

void Beep()
{
    ++gBeeps;
}

int BeepCount()
{
    return gBeeps;
}

void ShowTextFile(const std::filesystem::path& file)
{
    const std::lock_guard lock(gShownMutex);
    gShown.push_back(file);
}

std::vector<std::filesystem::path> ShownTextFiles()
{
    const std::lock_guard lock(gShownMutex);
    return gShown;
}

void ResetShownTextFiles()
{
    const std::lock_guard lock(gShownMutex);
    gShown.clear();
}

} // namespace forms

namespace forms {

void TStringGrid::Groesse(int cols, int rows)
{
    ColCount = cols;
    RowCount = rows;
    ColWidths.resize(size_t(cols), 64);
    RowHeights.resize(size_t(rows), 24);
    Cells.resize(size_t(cols));
    for (auto& spalte : Cells)
        spalte.resize(size_t(rows));
}

} // namespace forms

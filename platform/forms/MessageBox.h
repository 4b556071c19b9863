// Modal message boxes of the electrical program: a kind (warning, error,
// information, confirmation), a set of buttons and the pressed button as
// the result. Every box is recorded; it is answered from a queue that a
// test or a scripted run fills, else by the route a display gives it
// (platform/forms/Dialogwege.h), else with the most cautious button of the
// set (Cancel, else No, else OK, else the first button).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

enum class BoxKind : uint8_t { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Plain = 4 };

// Button bits of a set, and the result values of the pressed button.
namespace Btn {
inline constexpr uint16_t Yes = 1u << 0, No = 1u << 1, OK = 1u << 2, Cancel = 1u << 3,
                          Abort = 1u << 4, Retry = 1u << 5, Ignore = 1u << 6, All = 1u << 7,
                          NoToAll = 1u << 8, YesToAll = 1u << 9, Help = 1u << 10;
}
namespace Res {
inline constexpr int None = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6,
                     No = 7, All = 8, NoToAll = 9, YesToAll = 10;
}

struct ShownBox {
    BoxKind kind;
    uint16_t buttons;
    int helpCtx;
    std::string text; // Windows-1252
};

// Shows `text` and returns the pressed button (a Res value). An empty set
// shows an OK box.
int ShowMessageBox(BoxKind kind, uint16_t buttons, std::string_view text, int helpCtx);

// The headless backend's script and record.
void QueueAnswer(int result);
const std::vector<ShownBox>& ShownBoxes();
void ResetBoxes();

} // namespace forms

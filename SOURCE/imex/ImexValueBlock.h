// The value that travels from a sending to a receiving exchange field: its
// text and its number with the flags that say which of them is valid, the
// state bits gathered when values are appended, and the decimals the number
// is written back into the text with.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

// Flags of a value block.
inline constexpr int IMEXVAL_TEXT = 0x1;
inline constexpr int IMEXVAL_NUMBER = 0x2;
// An existing text is cut after its first blank before a value is appended
// (for time stamps: the number was read from the text).
inline constexpr int IMEXVAL_CUTATBLANK = 0x4;
// A yes/no value.
inline constexpr int IMEXVAL_YESNO = 0x8;
// The longest text a block holds.
inline constexpr size_t IMEXVAL_MAXTEXT = 32767;

struct IMEXValueBlock {
    int Flags = 0;
    double Number = 0;
    int State = 0;
    std::string Text;
    int Decimals = 0;

    void Clear() { *this = IMEXValueBlock{}; }
    // The text, cut to the longest a block holds.
    void SetText(std::string_view Value) { Text.assign(Value.substr(0, IMEXVAL_MAXTEXT)); }
    void NumberFromText() { Number = std::atof(Text.c_str()); }
    bool HasText() const { return (Flags & IMEXVAL_TEXT) != 0; }
    bool HasNumber() const { return (Flags & IMEXVAL_NUMBER) != 0; }
};

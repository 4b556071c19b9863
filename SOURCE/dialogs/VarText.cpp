// Option variables from texts.
#include "SOURCE/dialogs/VarText.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/LineTypeText.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/StatusProgress.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The symbol and line scales that stay within 0.001 .. 10.
bool IsClampedScale(int varNo)
{
    return varNo == 2 || varNo == 6 || varNo == 9 || varNo == 16;
}

int StoreText(std::span<char> dest, const char* text)
{
    if (dest.size() < 2) {
        return -1;
    }
    const std::size_t n = std::min(std::strlen(text), dest.size() - 2);
    std::fill(dest.begin(), dest.end(), '\0');
    std::copy_n(text, n, dest.begin());
    AnsiUmlautsToOem(dest.data());
    return 0;
}

// A value outside what the variable's size holds is kept at the nearest
// bound, never wrapped, and the user is told.
int32_t ClampToSize(const VarSaveEntry& entry, long value, long low, long high)
{
    if (value >= low && value <= high)
        return static_cast<int32_t>(value);
    const long kept = std::clamp(value, low, high);
    StatusLog2Msg(STATUS_WARNING, 0, "%s: %ld is outside %ld .. %ld, %ld is kept\n", entry.Name, value, low, high,
                  kept);
    return static_cast<int32_t>(kept);
}

// An integer into the variable of its size; a block without a format
// takes it as its first 32-bit integer.
int StoreInteger(const VarSaveEntry& entry, long wide)
{
    const OptVarRef& ref = entry.Address;
    const int32_t value = ClampToSize(entry, wide, INT32_MIN, INT32_MAX);
    if (auto* const* p = std::get_if<uint8_t*>(&ref)) {
        **p = static_cast<uint8_t>(ClampToSize(entry, wide, 0, UINT8_MAX));
    } else if (auto* const* p16 = std::get_if<int16_t*>(&ref)) {
        **p16 = static_cast<int16_t>(ClampToSize(entry, wide, INT16_MIN, INT16_MAX));
    } else if (auto* const* p32 = std::get_if<int32_t*>(&ref)) {
        **p32 = value;
    } else if (const auto* block = std::get_if<std::span<int32_t>>(&ref); block != nullptr && !block->empty()) {
        std::fill(block->begin(), block->end(), 0);
        block->front() = value;
    } else if (auto* const* rect = std::get_if<KitRct*>(&ref)) {
        **rect = KitRct{};
        (*rect)->top = value;
    } else if (auto* const* fld = std::get_if<CFldRef*>(&ref)) {
        **fld = CFldRef("", value);
    } else {
        InternalError("Invalid Size", entry.Size, __FILE__, __LINE__);
        return -1;
    }
    return 0;
}

} // namespace

int WriteVarFromText(int varNo, const char* text)
{
    if (varNo < 0 || varNo >= VarSaveMapCount()) {
        InternalErrorNo(varNo, __FILE__, __LINE__);
        return -1;
    }
    const VarSaveEntry& entry = VarSaveMap[varNo];
    const OptVarKind kind = KindOfFormat(entry.Format);
    std::string number(text);
    std::replace(number.begin(), number.end(), ',', '.');
    switch (kind) {
    case OptVarKind::Int:
    case OptVarKind::Long:
        return StoreInteger(entry, std::atol(number.c_str()));
    case OptVarKind::Double:
        if (auto* const* p = std::get_if<double*>(&entry.Address)) {
            **p = std::atof(number.c_str());
            return 0;
        }
        break;
    case OptVarKind::Float:
        if (auto* const* p = std::get_if<float*>(&entry.Address)) {
            double value = std::atof(number.c_str());
            if (IsClampedScale(varNo)) {
                value = std::clamp(value, 0.001, 10.0);
            }
            **p = static_cast<float>(value);
            return 0;
        }
        break;
    case OptVarKind::Text:
        if (const auto* dest = std::get_if<std::span<char>>(&entry.Address)) {
            return StoreText(*dest, text);
        }
        break;
    case OptVarKind::Hex:
        if (const auto* dest = std::get_if<std::span<char>>(&entry.Address)) {
            TextToLineType(text, dest->data(), static_cast<int>(dest->size()));
            return 0;
        }
        break;
    case OptVarKind::Unknown:
        break;
    }
    TraceMsg(0, "Form = %s\n", entry.Format != nullptr ? entry.Format : "");
    const std::size_t len = entry.Format != nullptr ? std::strlen(entry.Format) : 0;
    InternalError(nullptr, len > 0 ? entry.Format[len - 1] : 0, __FILE__, __LINE__);
    return -1;
}

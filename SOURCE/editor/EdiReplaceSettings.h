// The settings of the editor's replace dialog that its operator list
// reads: the column replaced into and the one-character code of the
// operation (empty: the value itself).
#pragma once

#include <cstdint>

struct EdiReplaceSettings {
    int16_t FldNo = 0;
    char Op[2] = {};
};

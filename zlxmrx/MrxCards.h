// Transient gas simulation: the card file MEROXA.NET. One card is one line
// (CR LF or LF), read whole whatever its length; its fields are read by a
// format text through the run time's formatted input (blanks in a number
// field ignored, an all-blank field 0, implied decimals, a short card
// filled with blanks).
#pragma once

#include "calc/CCALC/F77Read.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

class MrxCardFile {
public:
    // Opens the card file, found whatever the case of its name; 0 or the
    // system's error number.
    int Open(const std::filesystem::path& name);
    bool IsOpen() const { return mStream.is_open(); }
    // The next card, false at the end of the file (or when it cannot be read).
    bool Next(std::string& card);

private:
    std::ifstream mStream;
};

// Reads the fields of a card by a format text; returns 0 or the run time's
// status of the field that could not be read.
int MrxReadFieldItems(const std::string& card, const char* format, const char* items,
                      std::span<const FcrtReadItem> args);

template <class... Args>
int MrxReadFields(const std::string& card, const char* format, const char* items, Args&&... args)
{
    const std::array<FcrtReadItem, sizeof...(Args)> list{FcrtReadArg(std::forward<Args>(args))...};
    return MrxReadFieldItems(card, format, items, list);
}

// What the parts of the MEROXA.OUT reader share: the lines of the file and
// its header.
#pragma once

#include "SOURCE/extcalc/MeroxaOut.h"

#include <cstdio>
#include <string>

// The longest line kept; the rest of a longer line is passed over.
inline constexpr size_t kMeroxaMaxLine = 32767;

// The header of a result file: the counts of line 3 (the lengths of the
// lists when those were made from the network), its text behind ':' for
// messages, whether lines 4 and 5 held anything but blanks, and the number
// of lines read.
struct MeroxaOutHead {
    int NodeCount = 0;
    int PipeCount = 0;
    std::string Label;
    bool ListsGiven = false;
    long Lines = 0;
};

// One line without its line break (and a carriage return before it), at
// most kMeroxaMaxLine characters; false at the end of the file.
bool ReadMeroxaLine(std::FILE* File, std::string& Line);
// Reads the header up to the first value line and makes the element lists:
// 0, or -1 (the reason traced) when the header or a list is not usable.
int ReadMeroxaOutHead(std::FILE* File, MeroxaOutHead& Head, MEROXAResultList& Nodes, MEROXAResultList& Pipes);

// The extra choices of the field-selection lists: field references with
// an optional caption, offered beside a table's own fields.
#pragma once

#include "SOURCE/tables/CFldRef.h"

#include <array>

class CExtraFldList {
public:
    static constexpr int MAX_COUNT = 64;
    static constexpr int CAPTION_SIZE = 32; // 31 characters and the terminator

    CExtraFldList() { Clear(); }

    // Empties the list.
    void Clear();
    // Appends the reference with at most 31 characters of the caption
    // (null: none); the new count, or 0 after the assertion
    // "mCount < MAX_COUNT" when the list is full.
    int Add(const CFldRef& ref, const char* caption);
    // The caption of entry i, else its field name; an index outside
    // 0 .. mCount is an assertion and gives the first caption.
    const char* Name(int i) const;
    // 10000 + i for the entry of that field name, 0 when none has it.
    int Find(const char* fldName) const;

    std::array<CFldRef, MAX_COUNT> mRefs;
    std::array<std::array<char, CAPTION_SIZE>, MAX_COUNT> mCaptions{};
    int mCount = 0;
};

extern CExtraFldList gExtraFldList;

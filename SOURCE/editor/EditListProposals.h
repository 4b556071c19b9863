// The value proposals of an edit list: texts that users may pick for an
// input field, each remembering the object (manager index and object
// number) it was found in, every one when several objects carry it.
// Filled from worker jobs under the proposal section. Texts are compared
// without regard to case (byte-wise, code page 1252 letters included);
// adding a text that is already there, in any case, keeps the text first
// added and adds the new object to the text's objects (once).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The upper-case form of a code page 1252 byte (ASCII and accented
// letters).
unsigned char UpperCp1252(unsigned char c);

// Orders texts without regard to case: ASCII and code page 1252 letters.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

class CEditListProposals {
public:
    struct Source {
        int16_t Mngr = 0;
        int32_t ObjNo = 0;
    };

    using Sources = std::vector<Source>;

    void Add(std::string_view text, int16_t mngr, int32_t objNo);
    // The number of texts.
    int Count() const { return int(mEntries.size()); }
    // The object a text was last found in, or null when the text is not
    // proposed.
    const Source* Find(std::string_view text) const;
    // Every object that carries a text, in the order found; empty when the
    // text is not proposed.
    const Sources& SourcesOf(std::string_view text) const;
    const std::map<std::string, Sources, NoCaseLess>& Entries() const { return mEntries; }
    void Clear() { mEntries.clear(); }

private:
    std::map<std::string, Sources, NoCaseLess> mEntries;
};

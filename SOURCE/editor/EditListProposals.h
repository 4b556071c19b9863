// The value proposals of an edit list: texts that users may pick for an
// input field, each remembering the object (manager index and object
// number) it was found in. Filled from worker jobs under the proposal
// section; adding a text that is already there takes the new values.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class CEditListProposals {
public:
    struct Source {
        int16_t Mngr = 0;
        int32_t ObjNo = 0;
    };

    void Add(std::string_view text, int16_t mngr, int32_t objNo);
    int Count() const { return int(mEntries.size()); }
    // The object a text came from, or null when the text is not proposed.
    const Source* Find(std::string_view text) const;
    const std::map<std::string, Source, std::less<>>& Entries() const { return mEntries; }
    void Clear() { mEntries.clear(); }

private:
    std::map<std::string, Source, std::less<>> mEntries;
};

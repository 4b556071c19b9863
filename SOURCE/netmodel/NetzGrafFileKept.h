// The list blocks of the network graphic file that no list of this program
// holds yet (object selections, logos, object references): each is kept
// as the bytes
// of its block in the layout of the current file version and written back
// unchanged, so that opening and saving a network loses none of them.
#pragma once

#include <string>

struct CGrafKeptBlock {
    // The block was read whole; a block not read is written as an empty list.
    bool Read = false;
    // The block as read, in the layout of the current file version.
    std::string Bytes;
    // Set when the block held entries in an older layout that cannot be
    // written in the current one: writing the file is then refused.
    bool Unkeepable = false;
};

struct CGrafKeptLists {
    CGrafKeptBlock Selections;
    CGrafKeptBlock Logos;
    CGrafKeptBlock ObjRefs;

    void Clear() { *this = CGrafKeptLists{}; }
};

// The symbol picture of an element type: BMP/<IDTag>.bmp in the program
// directory, found whatever the case of its name.
#pragma once

#include <memory>

namespace kit {
struct Picture;
}

// The picture of the type's symbol; null (reported as a read error with
// the path) when it cannot be read. A tag that is empty or holds a path
// separator or ".." names no file and gives null with the same report.
std::unique_ptr<kit::Picture> LoadTypeSymbol(const char* IDTag);

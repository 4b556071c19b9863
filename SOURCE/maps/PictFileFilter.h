// The file filter of the picture dialogs: raster pictures with the vector
// drawings a background may also be, all raster formats, and all files.
#pragma once

#include <string>

// The filter as the native file dialog takes it: description and pattern
// pairs, each ended by a zero byte, the list ended by one more zero byte
// (the bytes, with c_str() adding the last). Text 3051 with the common
// raster formats, text 3052 with every raster format, both followed by
// the vector formats; text 3053 with "*.*".
std::string GetPictureFileFilter();

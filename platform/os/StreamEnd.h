// The size of an open stream's file without moving the stream.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

namespace os {

// The size of the file under `stream` as the stream sees it, asked of the
// file system: empty while written bytes wait in the stream's buffer (the
// file is then shorter than the stream), for what is not a plain file, or
// when the question fails. Unlike a seek to the end it leaves the stream's
// read buffer alone. (Defined in Files.cpp.)
std::optional<int64_t> StreamEnd(std::FILE* stream);

} // namespace os

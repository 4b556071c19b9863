// The seed maker's shared writer and the seeds of the readers kept apart
// from the first ones.
#pragma once

#include <string>
#include <string_view>

namespace zlxseeds {

// Writes the bytes as seed `name` of `target`.
void Seed(const char* target, const std::string& name, std::string_view bytes);
// The seeds of the definitions files, pictures and the electrical
// program's network text and pattern library.
void ReaderSeeds();

} // namespace zlxseeds

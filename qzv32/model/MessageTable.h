// The numbered message texts of the electrical program in German and
// English.
#pragma once

#include <cstdint>
#include <string>

// The text of message `Nr` in Windows-1252: German when `deutsch`, else
// English; empty for a number the table does not list (free texts use 0).
std::string MeldungsText(int32_t Nr, bool deutsch);

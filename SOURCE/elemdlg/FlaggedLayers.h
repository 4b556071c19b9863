// The layers of the open network that are visible but not active, as the
// pre-calculation check names them.
#pragma once

#include <cstddef>

// The number of layers whose flags have bit 0 (visible) set and bit 1
// (active) clear; their titles in double quotes, joined by "; ", into
// buffer (at most size - 1 characters, in the order of their IDs).
int InactiveVisibleLayerNames(char* buffer, size_t size);

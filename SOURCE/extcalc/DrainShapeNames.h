// The cross-section shapes of storm-water conduits as built-in entries of
// the drain-shape catalogue.
#pragma once

// The shapes from language text 5550 onward while the texts exist, each
// "key\tname"; null-terminated. Built at the first call.
const char* const* GetDrainShapeNames();

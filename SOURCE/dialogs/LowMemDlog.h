// The LowMem question (dialog 169): whether a large network is opened with
// the types that may stay unloaded switched off.
#pragma once

// Asks whether to open in low-memory mode and sets gApplSetup.LowMem from
// the answer: 1 when confirmed, 0 when cancelled, -1 when the question
// cannot be shown (the LowMem state is then left as it is).
int LowMemDlog();

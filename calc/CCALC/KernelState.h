// The state the hydraulic kernel keeps between calculations.
#pragma once

// Empties the kernel's stored arrays and first-call markers, so that the
// next calculation starts afresh (after a run that stopped early).
void ResetKernelState();

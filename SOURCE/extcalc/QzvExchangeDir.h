// The directory in which the main program and the electrical program
// exchange their files, and the calculation kind of the open network.
#pragma once

#include <filesystem>

// Takes this instance's temporary directory as the exchange directory; 0.
int QzvSetExchangeDir();
// The exchange directory as last set (empty before the first set).
const std::filesystem::path& QzvExchangeDir();
// 1 when the open network's general parameters ask for a short-circuit
// calculation (CALCSHORT other than 1, 0 included), else 0.
int QzvIsShortCircuit();

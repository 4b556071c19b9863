// The step of the network files that the network manager runs while it
// closes a network.
#pragma once

// The closing step of the network files of the open network: while the
// network is open and writable and the option asks for it, the log
// comment dialog (AskNetLogComment). 0.
[[nodiscard]] int CloseNetworkFiles();

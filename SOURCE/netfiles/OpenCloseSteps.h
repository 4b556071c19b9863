// Steps of the network files that the network manager runs while it opens
// and closes a network: the heat-exchanger migration before the table
// structures are updated, and the closing step of the network files.
#pragma once

// Moves the heat exchangers of an older network into their own table:
// 1 when the pipe table was searched (the caller must reopen the
// heat-exchanger table), 0 when there was nothing to do or it was
// declined, -1 when the table cannot be made. Not available yet: the
// network stays as it is, the trace file says so and the result is -1.
int MigrateHeatExchangers();

// The closing step of the network files of the open network: while the
// network is open and writable and the option asks for it, the log
// comment dialog (AskNetLogComment). 0.
[[nodiscard]] int CloseNetworkFiles();

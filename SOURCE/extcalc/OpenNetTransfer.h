// The transfer of the open network into the network of an outside
// program's file, shared by the writers of those files.
#pragma once

#include "SOURCE/imex/ImexNetWork.h"

#include <memory>

// Transfers the open network into Net while the status window shows
// StatusText, then lets both networks go (closing Net's files) and shows
// the exchange error of a failed transfer. Returns the transfer's result,
// or -1 when the open network cannot be read.
int TransferOpenNetwork(std::unique_ptr<CIMEXNetWork> Net, const char* StatusText);

// The network functions that the base services reach through their network
// hooks: the network manager's state and element managers, and the element
// types' descriptions.
#pragma once

#include "SOURCE/base/NetworkHooks.h"

NetworkHooks ProgramNetworkHooks();

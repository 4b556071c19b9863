// The global run options of the SDF exchange.
#include "SOURCE/imex/ImexRunOptions.h"

IMEXRunOptions gIMEXRunOptions;

// Releasing the catalogue tables at shutdown.
#pragma once

// Closes every catalogue table and its dialog before the program ends.
void FreeTypeTables();

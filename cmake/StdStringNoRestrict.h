// <string> read with GCC 12's false overlapping-copy warning off for the
// standard library's own lines (see cmake/Compiler.cmake); every file's
// own code keeps the warning.
#pragma once

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include <string>
#pragma GCC diagnostic pop

// Magnitude of a complex number.
#include "qzv32/calc/Komplex.h"

#include <cmath>

long double KomplexBetrag(Komplex z)
{
    return std::hypot(z.re, z.im);
}

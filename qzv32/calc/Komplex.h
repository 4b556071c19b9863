// The complex numbers of the load flow and the short circuit: real and
// imaginary part as extended floats, and their magnitude.
#pragma once

struct Komplex {
    long double re = 0;
    long double im = 0;
};

// sqrt(re^2 + im^2), without overflow for large parts.
long double KomplexBetrag(Komplex z);

// The complex helpers checked against Python's cmath, the voltage factor
// and the number texts against printf and hand-made texts.
#include "qzv32/calc/MathLib.h"

#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

class MathLib : public ::testing::Test {
protected:
    void TearDown() override
    {
        NullSchwelleAnzeige = 1e-6;
        NullSchwelleKurz = 0.001;
        SignifikanteStellen = 4;
    }
};

TEST_F(MathLib, AnglesInDegrees)
{
    struct Fall {
        long double re, im, grad;
    };
    const Fall faelle[] = {{0, 2, 90},     {0, -2, -90},     {-1, 1, 135}, {-1, -1, -135},
                           {0.000001L, 0, 0}, {1, 1, 45},    {3, -4, -53.13010235415598L},
                           {-1, 0, 180},   {0, 0, 0}};
    for (const auto& f : faelle)
        EXPECT_NEAR(double(KomplexWinkelGrad({f.re, f.im})), double(f.grad), 1e-9)
            << double(f.re) << " " << double(f.im);
}

TEST_F(MathLib, ComplexOperationsAgreeWithPythonsCmath)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const TKomplex a{3, -2}, b{-1.5L, 4}, c{0.25L, 0.5L};
    TKomplex summe, differenz, produkt, quotient, s1, s2, s3;
    KomplexAddition(a, b, summe);
    KomplexSubtraktion(a, b, differenz);
    KomplexMultiplikation(a, b, produkt);
    KomplexDivision(a, b, quotient);
    DreieckStern(a, b, c, s1, s2, s3);
    const char* skript = "import cmath,math\n"
                         "a,b,c=complex(3,-2),complex(-1.5,4),complex(0.25,0.5)\n"
                         "S=a+b+c\n"
                         "for z in (a+b,a-b,a*b,a/b,a*b/S,a*c/S,b*c/S):\n"
                         "  print(repr(z.real),repr(z.imag))\n"
                         "for z in (a,b,c,complex(-1,-1),complex(0,-2)):\n"
                         "  print(repr(math.degrees(cmath.phase(z))),repr(abs(z)))\n";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", skript}, out), 0) << out;
    std::istringstream in(out);
    for (const TKomplex* z : {&summe, &differenz, &produkt, &quotient, &s1, &s2, &s3}) {
        double re = 0, im = 0;
        in >> re >> im;
        EXPECT_NEAR(double(z->re), re, 1e-12);
        EXPECT_NEAR(double(z->im), im, 1e-12);
    }
    for (const TKomplex& z : {a, b, c, TKomplex{-1, -1}, TKomplex{0, -2}}) {
        double grad = 0, betrag = 0;
        in >> grad >> betrag;
        EXPECT_NEAR(double(KomplexWinkelGrad(z)), grad, 1e-9);
        EXPECT_NEAR(double(KomplexBetrag(z)), betrag, 1e-12);
    }
}

TEST_F(MathLib, OperationsMayWriteIntoTheirOperands)
{
    TKomplex a{1, 2};
    const TKomplex b{3, -1};
    KomplexDivision(a, b, a); // (1+2j)/(3-1j) = 0.1+0.7j
    EXPECT_NEAR(double(a.re), 0.1, 1e-15);
    EXPECT_NEAR(double(a.im), 0.7, 1e-15);
    TKomplex c{2, 3};
    KomplexMultiplikation(c, c, c); // (2+3j)^2 = -5+12j
    EXPECT_EQ(double(c.re), -5.0);
    EXPECT_EQ(double(c.im), 12.0);
    KomplexSubtraktion(c, c, c);
    EXPECT_EQ(double(c.re), 0.0);
    KomplexKonjugiert(b, c);
    EXPECT_EQ(double(c.im), 1.0);
    TKomplex s1, s2, s3;
    DreieckStern({3, 0}, {3, 0}, {3, 0}, s1, s2, s3);
    for (const TKomplex& s : {s1, s2, s3}) {
        EXPECT_NEAR(double(s.re), 1.0, 1e-15);
        EXPECT_EQ(double(s.im), 0.0);
    }
    float re = 0, im = 0;
    Parallelschaltung(re, im, 2, 0, 2, 0);
    EXPECT_FLOAT_EQ(re, 1.0f);
    EXPECT_FLOAT_EQ(im, 0.0f);
}

TEST_F(MathLib, TheVoltageFactor)
{
    struct Fall {
        long double un;
        bool groesste, toleranz;
        float c;
    };
    for (const Fall f : {Fall{0.4L, true, false, 1.05f}, Fall{0.4L, true, true, 1.1f},
                         Fall{1.0L, true, false, 1.05f}, Fall{1.0L, false, false, 0.95f},
                         Fall{20, false, false, 1.0f}, Fall{20, true, false, 1.1f},
                         Fall{1.0001L, false, true, 1.0f}}) {
        EXPECT_EQ(float(Spannungsfaktor(f.un, f.groesste, f.toleranz)), f.c) << double(f.un);
        EXPECT_EQ(SpannungsfaktorC, f.c);
    }
}

TEST_F(MathLib, NumberTexts)
{
    struct Fall {
        int32_t breite;
        long double x;
        const char* text;
    };
    const Fall faelle[] = {
        {10, 0.0000005L, "         0"}, {8, 123.456L, "  123.46"}, {0, 0.00012L, "0.0001"},
        {0, 0.5L, "0.500"},             {0, 2.5L, "2.500"},        {0, 0.12345L, "0.1235"},
        {0, -0.25L, "-0.250"},          {0, 1000, "1000.00"},      {0, 10, "10.00"},
        {3, 12345.678L, "1.235E+04"},   {0, 0.00005L, "5E-05"},    {6, -7.0L, "-7.000"},
    };
    for (const auto& f : faelle) {
        std::string text;
        ZahlFormat(f.breite, text, f.x);
        EXPECT_EQ(text, f.text) << double(f.x);
    }
    SignifikanteStellen = 2;
    std::string text;
    ZahlFormat(0, text, 12345.678L);
    EXPECT_EQ(text, "1.2E+04");

    const Fall kurz[] = {{0, 0.0005L, "0"},  {0, 0.005L, "0.005"},  {0, 5.126L, "5.13"},
                         {0, 500.5L, "500.50"}, {7, 1234.56L, " 1234.6"}};
    for (const auto& f : kurz) {
        ZahlFormatKurz(f.breite, text, double(f.x));
        EXPECT_EQ(text, f.text) << double(f.x);
    }
    GanzzahlFormat(-7, 4, text);
    EXPECT_EQ(text, "  -7");
    GanzzahlFormat(123456, 3, text);
    EXPECT_EQ(text, "123456");
    EXPECT_EQ(GrossSchreiben("abc\xE4xyz-1"), "ABC\xE4XYZ-1");
    EXPECT_EQ(OhneNullen(2.5L, 6), "2.5");
    EXPECT_EQ(OhneNullen(3, 9), "3");
    EXPECT_NE(DatumZeit().find(", "), std::string::npos);
}

TEST_F(MathLib, GeneralFormatMatchesPrintf)
{
    // The general rows are C's %G with the set significant digits.
    for (const long double x : {0.0000123456L, -98765.4321L, 1.5e12L, 0.00009999L}) {
        char erwartet[64];
        std::snprintf(erwartet, sizeof erwartet, "%.4G", double(x));
        std::string text;
        ZahlFormat(0, text, x);
        EXPECT_EQ(text, erwartet);
    }
}

} // namespace

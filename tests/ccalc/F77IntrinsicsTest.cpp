// Numeric and bit intrinsics of the solver's run time, with the Fortran
// intrinsics of gfortran as the outside check where the rules agree.
#include "calc/CCALC/F77Intrinsics.h"

#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using zlxtest::ScratchDir;

TEST(F77Intrinsics, PowersRoundingAndMinima)
{
    EXPECT_EQ(dipow(0, 0), 0);
    EXPECT_EQ(dipow(2, -2), 0.25);
    EXPECT_EQ(dipow(-3, 3), -27);
    EXPECT_EQ(dipow(1.5, 4), 5.0625);
    EXPECT_EQ(f_ipow(2, -1), 0);
    EXPECT_EQ(f_ipow(-1, -3), -1);
    EXPECT_EQ(f_ipow(1, -5), 1);
    EXPECT_EQ(f_ipow(3, 4), 81);

    testing::internal::CaptureStdout();
    EXPECT_EQ(sipow(2, 14), 16384);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    EXPECT_EQ(sipow(2, 15), -32768);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING: integer truncation in sipow()\n");

    EXPECT_EQ(f_nint(2.5), 3);
    EXPECT_EQ(f_nint(-2.5), -3);
    EXPECT_EQ(f_nint(-0.4), 0);
    EXPECT_EQ(f_nint(1e12), 2147483647);
    EXPECT_EQ(f_anint(-2.5), -3.0);
    EXPECT_EQ(f_aint(-2.7), -2.0);
    EXPECT_EQ(f_sign(3, -0.0), 3);
    EXPECT_EQ(f_sign(3, -1), -3);
    EXPECT_EQ(f_isign(-4, 1), 4);
    EXPECT_EQ(f_mod(-7, 3), -1);
    EXPECT_EQ(f_mod(7, 0), 0);
    EXPECT_EQ(f_iabs(int16_t{-5}), 5);
    EXPECT_EQ(f_min(3, -2), -2);
    EXPECT_EQ(f_minlist({5, 3, 9, FCRT_MINLIST_END}), 3);
    EXPECT_EQ(f_minlist({FCRT_MINLIST_END, 3}), 0);
    EXPECT_EQ(f_minlist({2.5, -1.0, FCRT_MINLIST_END_REAL}), -1.0);
    EXPECT_EQ(f_dprod(2, 3), 6);
}

TEST(F77Intrinsics, Bits)
{
    EXPECT_EQ(f_ishft(-8, -1), -4);
    EXPECT_EQ(f_ishft(1, 4), 16);
    EXPECT_EQ(f_ishft(int16_t{-8}, -2), -2);
    EXPECT_EQ(f_btest(5, 2), 1);
    EXPECT_EQ(f_btest(5, 33), 0);   // position 1
    EXPECT_EQ(f_btest(5, 32), 1);   // position 0
    EXPECT_EQ(f_ibset(0, 31), static_cast<int32_t>(0x80000000u));
    EXPECT_EQ(f_ibclr(7, 1), 5);
    int32_t target = 0;
    f_mvbits(0xF0, 4, 4, &target, 8);
    EXPECT_EQ(target, 0xF00);
    EXPECT_EQ(f_ibset(int16_t{0}, 15), static_cast<int16_t>(0x8000)) << "the sign bit of the 16-bit word";
    EXPECT_EQ(f_ibclr(int16_t{-1}, 15), int16_t{0x7FFF});
    EXPECT_EQ(f_ibset(int16_t{5}, 16), int16_t{5}) << "outside the 16-bit word";
    EXPECT_EQ(f_ibclr(int16_t{5}, 32), int16_t{4}) << "position 0";
    int16_t small = 1;
    f_mvbits(int16_t{3}, 0, 2, &small, 14);
    EXPECT_EQ(small, static_cast<int16_t>(0xC001));
}

// NINT, MOD, SIGN, ISHFT (left and on non-negative words), BTEST and MVBITS
// of gfortran give the same results.
TEST(F77Intrinsics, AgreeWithGfortran)
{
    ZLX_REQUIRE_ORACLE("gfortran");
    const double reals[] = {2.5, -2.5, -0.4, 7.49, -1e6 - 0.5};
    const int32_t pairs[][2] = {{-7, 3}, {7, -3}, {100, 7}, {-100, -7}};
    std::ostringstream ours;
    std::string program = "program intr\n  integer :: t\n";
    for (double x : reals) {
        ours << f_nint(x) << "\n";
        program += "  print '(i0)', nint(" + std::to_string(x) + "d0)\n";
    }
    for (const auto& p : pairs) {
        ours << f_mod(p[0], p[1]) << "\n" << f_isign(p[0], p[1]) << "\n" << f_ishft(p[0] < 0 ? -p[0] : p[0], -2)
             << "\n" << f_ishft(p[0], 3) << "\n" << f_btest(p[0], p[1] < 0 ? -p[1] : p[1]) << "\n";
        const std::string a = std::to_string(p[0]), b = std::to_string(p[1]);
        const std::string absA = std::to_string(p[0] < 0 ? -p[0] : p[0]), absB = std::to_string(p[1] < 0 ? -p[1] : p[1]);
        program += "  print '(i0)', mod(" + a + ", " + b + ")\n";
        program += "  print '(i0)', sign(" + a + ", " + b + ")\n";
        program += "  print '(i0)', ishft(" + absA + ", -2)\n";
        program += "  print '(i0)', ishft(" + a + ", 3)\n";
        program += "  if (btest(" + a + ", " + absB + ")) then\n    print '(i0)', 1\n  else\n    print '(i0)', 0\n  end if\n";
    }
    // The 16-bit set and clear over every bit of a word with both signs.
    for (int16_t word : {int16_t{0x1234}, int16_t{-21555}}) {
        for (int pos = 0; pos < 16; ++pos) {
            ours << f_ibset(word, pos) << "\n" << f_ibclr(word, pos) << "\n";
            const std::string w = "int(" + std::to_string(word) + ", 2)", p = std::to_string(pos);
            program += "  print '(i0)', ibset(" + w + ", " + p + ")\n";
            program += "  print '(i0)', ibclr(" + w + ", " + p + ")\n";
        }
    }
    int32_t target = 0x12345678;
    f_mvbits(0x0000ABCD, 4, 8, &target, 12);
    ours << target << "\n";
    program += "  t = 305419896\n  call mvbits(43981, 4, 8, t, 12)\n  print '(i0)', t\nend program intr\n";

    ScratchDir dir;
    const auto source = dir.write("intr.f90", program);
    const std::string exe = (dir / "intr").string();
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({"gfortran", "-o", exe, source.string()}, out), 0) << out;
    ASSERT_EQ(zlxtest::RunCapture({exe}, out), 0);
    EXPECT_EQ(out, ours.str()) << program;
}

} // namespace

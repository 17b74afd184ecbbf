/*
 * Pins down the run-time functions in rt: reading numbers from text, rounding, conversion to
 * fixed-width types, text handling, checked arithmetic, time of day and random numbers. Val reads
 * what it can and falls back to 0, while CInt, CLng and CDbl raise a RuntimeError for text that is
 * not a number as a whole. error_of turns such an error into a value, so the tests can compare its
 * kind, with nullopt for success.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime.h"

namespace {

using rt::ErrorKind;

// Runs `f` and reports the kind of run-time error it raised, if any.
template <typename F>
std::optional<ErrorKind> error_of(F&& f) {
    // Only RuntimeError is caught; another exception passes through and fails the test.
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        return e.kind();
    }
    return std::nullopt;
}

struct ValCase {
    const char* text;
    double expected;
};

TEST(LenientReading, TakesTheLongestLeadingNumberAndNeverFails) {
    // Blanks, tabs and line ends are skipped even between digits, so "\t4\n2" is 42. Reading stops
    // at the first character that does not fit: "0x10" gives 0 and an unfinished exponent as in
    // "1e" is dropped. The letter d also starts an exponent, so "1.5d1" is 15.
    const ValCase cases[] = {
        {" 1 2 3", 123}, {"1e3", 1000},  {":1234", 0}, {"", 0},         {"abc", 0},  {"-2.5", -2.5}, {"  7.5  ", 7.5},
        {"12abc", 12},   {"\t4\n2", 42}, {"+8", 8},    {".5", 0.5},     {"3.", 3},   {"1e", 1},      {"2E+2x", 200},
        {"1.5d1", 15},   {"--1", 0},     {"234", 234}, {"1 234", 1234}, {"0x10", 0}, {"-", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(rt::Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    // Only exact halves go to the even side: 2.5 falls to 2 and 3.5 rises to 4, while 2.6 goes to
    // the nearer 3.
    const std::pair<double, double> cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4, 2}, {2.6, 3}, {-0.4, 0},
    };
    for (auto [value, expected] : cases) EXPECT_EQ(rt::RoundHalfEven(value), expected) << value;
    EXPECT_EQ(rt::CInt(rt::Val("-2.5")), -2);
    EXPECT_EQ(rt::CInt(rt::Val("2.5")), 2);
    EXPECT_EQ(rt::CInt(rt::Val("3.5")), 4);
}

TEST(StrictConversion, AcceptsBlanksAndFractionsOnly) {
    EXPECT_EQ(rt::CInt(" 7.5 "), 8);
    EXPECT_EQ(rt::CInt("2.5"), 2);
    EXPECT_EQ(rt::CInt("-32768"), -32768);
    EXPECT_EQ(rt::CInt("32767"), 32767);
    EXPECT_EQ(rt::CLng("40000"), 40000);
    EXPECT_DOUBLE_EQ(rt::CDbl(" 7.5 "), 7.5);
    EXPECT_DOUBLE_EQ(rt::CDbl("1e3"), 1000);
    EXPECT_DOUBLE_EQ(rt::CDbl("\t-3\t"), -3);

    // Val would read some of these, " 1 2 3" as 123 and "12abc" as 12, but the strict conversions
    // reject them, and IsNumeric must agree.
    const char* mismatches[] = {"", "abc", " ", " 1 2 3", ":1234", "12abc", "1,5", "--1", "."};
    for (const char* text : mismatches) {
        EXPECT_EQ(error_of([&] { rt::CDbl(text); }), ErrorKind::TypeMismatch) << '"' << text << '"';
        EXPECT_EQ(error_of([&] { rt::CInt(text); }), ErrorKind::TypeMismatch) << '"' << text << '"';
        EXPECT_FALSE(rt::IsNumeric(text)) << '"' << text << '"';
    }
}

TEST(StrictConversion, OverflowsOutsideTheType) {
    EXPECT_EQ(error_of([] { rt::CInt("40000"); }), ErrorKind::Overflow);
    EXPECT_EQ(error_of([] { rt::CInt("32767.5"); }), ErrorKind::Overflow);  // rounds to 32768
    EXPECT_EQ(error_of([] { rt::CInt("-32768.5"); }), std::nullopt);        // rounds to the even -32768
    EXPECT_EQ(error_of([] { rt::CInt("32767.4"); }), std::nullopt);
    // One above the largest 32-bit value, 2147483647.
    EXPECT_EQ(error_of([] { rt::CLng("2147483648"); }), ErrorKind::Overflow);
    // The range must be checked before the cast, since converting a double that does not fit to an
    // integer is undefined in C++.
    EXPECT_EQ(error_of([] { rt::CLng(rt::Val("1e300")); }), ErrorKind::Overflow);
    EXPECT_EQ(error_of([] { rt::CLng(std::numeric_limits<double>::infinity()); }), ErrorKind::Overflow);
    // Too large even for a double, and reported as a mismatch, not an overflow.
    EXPECT_EQ(error_of([] { rt::CDbl("1e999"); }), ErrorKind::TypeMismatch);
}

TEST(PlainDecimalText, HasNoBlankNoTrailingFractionNoExponent) {
    // Small fractions are written out, as 0.00001 shows, while 1e20 does take an exponent.
    // Negative zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {4, "4"},        {3.5, "3.5"}, {2.5 + 1, "3.5"}, {-2, "-2"},           {0, "0"},
        {-0.0, "0"},     {0.1, "0.1"}, {40001, "40001"}, {0.00001, "0.00001"}, {123456789012, "123456789012"},
        {1e20, "1E+20"},
    };
    for (auto [value, expected] : cases) EXPECT_EQ(rt::CStr(value), expected) << value;
    EXPECT_EQ(rt::CStr(std::int32_t{7}), "7");
    EXPECT_EQ(rt::CStr(std::int16_t{-7}), "-7");
}

TEST(Text, TrimsSpacesOnlyAndTakesCharacters) {
    EXPECT_EQ(rt::Trim("  /s  "), "/s");
    // Tabs stay, and they also shield what lies inside them.
    EXPECT_EQ(rt::Trim("\t/s\t"), "\t/s\t");
    EXPECT_EQ(rt::Trim("   "), "");
    EXPECT_EQ(rt::UCase("/c:1234 ab"), "/C:1234 AB");
    EXPECT_EQ(rt::Left("/p 1234", 2), "/p");
    EXPECT_EQ(rt::Left("/", 2), "/");
    EXPECT_EQ(rt::Right("C:\\Saver", 1), "r");
    // A count beyond the length gives the whole text.
    EXPECT_EQ(rt::Right("ab", 5), "ab");
    // Positions count from 1, so 4 is the "1" after the blank. A start past the end gives an empty
    // text, but a start of 0 raises an error.
    EXPECT_EQ(rt::Mid("/p 1234", 4), "1234");
    EXPECT_EQ(rt::Mid("/p", 4), "");
    EXPECT_EQ(rt::Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(error_of([] { rt::Mid("abc", 0); }), ErrorKind::Overflow);
}

TEST(CheckedArithmetic, RaisesInsteadOfWrapping) {
    EXPECT_EQ(rt::Add16(32766, 1), 32767);
    EXPECT_EQ(error_of([] { rt::Add16(32767, 1); }), ErrorKind::Overflow);
    EXPECT_EQ(error_of([] { rt::Sub16(-32768, 1); }), ErrorKind::Overflow);
    // The product is 32768, one more than 16 bits can hold.
    EXPECT_EQ(error_of([] { rt::Mul16(256, 128); }), ErrorKind::Overflow);
    EXPECT_EQ(rt::Div16(-7, 2), -3);  // toward zero
    EXPECT_EQ(error_of([] { rt::Div16(1, 0); }), ErrorKind::DivisionByZero);
    // The one quotient that does not fit: 32768 has no 16-bit signed form.
    EXPECT_EQ(error_of([] { rt::Div16(-32768, -1); }), ErrorKind::Overflow);
    EXPECT_EQ(rt::Add32(2147483646, 1), 2147483647);
    EXPECT_EQ(error_of([] { rt::Add32(2147483647, 1); }), ErrorKind::Overflow);
    // The product is 2^32, whose low 32 bits are all zero, so a wrapped result would look like a
    // plain 0.
    EXPECT_EQ(error_of([] { rt::Mul32(65536, 65536); }), ErrorKind::Overflow);
    EXPECT_EQ(error_of([] { rt::Div32(-2147483648LL, -1); }), ErrorKind::Overflow);
    EXPECT_EQ(error_of([] { rt::Div32(5, 0); }), ErrorKind::DivisionByZero);
    EXPECT_EQ(error_of([] { rt::Add32(3000000000LL, 0); }), ErrorKind::Overflow);  // operand not 32-bit
}

TEST(TimeAndChance, TimerIsTheTimeOfDayAndRndStaysInItsRange) {
    double t = rt::Timer();
    EXPECT_GE(t, 0.0);
    // A day has 86400 seconds, so the count starts again at midnight before reaching that value.
    EXPECT_LT(t, 86400.0);
    rt::Randomize();
    bool saw_low = false;
    bool saw_high = false;
    // With 10000 draws, an evenly spread generator practically cannot miss the lowest or the
    // highest tenth.
    for (int i = 0; i < 10000; ++i) {
        float r = rt::Rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        saw_low |= r < 0.1f;
        saw_high |= r > 0.9f;
    }
    EXPECT_TRUE(saw_low && saw_high);
}

TEST(RuntimeError, CarriesItsKindAndText) {
    rt::RuntimeError e(ErrorKind::TypeMismatch);
    EXPECT_EQ(e.kind(), ErrorKind::TypeMismatch);
    EXPECT_STREQ(e.what(), "Type mismatch");
}

}  // namespace

// The portable text and number functions of the forms runtime, and its
// run-time error.
//
// Two readings of text as a number exist and must never be confused: the
// lenient reading (Val) never fails and reads a text that is no number as 0;
// the strict conversions (CInt, CLng, CDbl) demand that the whole text is a
// number and raise a type mismatch otherwise. Every conversion of a fraction to
// a whole number rounds to the nearest, halves to the even neighbour.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

// ---- Run-time errors ----------------------------------------------------------

// The error numbers are the classic ones, so a message can name them.
enum class ErrorKind : int {
    Overflow = 6,
    DivisionByZero = 11,
    TypeMismatch = 13,
    FileNotFound = 53,
    ObjectNotSet = 91,
};

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(ErrorKind kind);
    ErrorKind kind() const noexcept { return m_kind; }

private:
    ErrorKind m_kind;
};

[[noreturn]] void Raise(ErrorKind kind);

// ---- Reading and converting numbers ---------------------------------------------

// Lenient reading: spaces, tabs and line feeds are dropped wherever they
// stand, then the longest leading decimal number (sign, digits, point and
// fraction, exponent) is taken. A text that does not begin with a number is 0.
double Val(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value);

// Strict conversions: surrounding blanks and a fraction are accepted; anything
// else, the empty text included, is a type mismatch; a whole number out of the
// type's range is an overflow.
std::int16_t CInt(std::string_view text);
std::int16_t CInt(double value);
std::int32_t CLng(std::string_view text);
std::int32_t CLng(double value);
double CDbl(std::string_view text);

// True when CDbl would accept the text.
bool IsNumeric(std::string_view text);

// Plain decimal text: no leading blank, no exponent for ordinary values and no
// trailing fraction for whole ones (4, 3.5, -2).
std::string CStr(double value);
std::string CStr(std::int32_t value);
inline std::string CStr(std::int16_t value) { return CStr(static_cast<std::int32_t>(value)); }

// ---- Text -------------------------------------------------------------------------

// Removes spaces (and only spaces) at both ends.
std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
std::string UCase(std::string_view text);
// The first / last `count` characters; fewer when the text is shorter.
std::string Left(std::string_view text, std::int32_t count);
std::string Right(std::string_view text, std::int32_t count);
// Characters from the 1-based position `start`, all of them or `count`.
std::string Mid(std::string_view text, std::int32_t start);
std::string Mid(std::string_view text, std::int32_t start, std::int32_t count);

// ---- Checked arithmetic -----------------------------------------------------------
// 16-bit and 32-bit signed arithmetic that raises Overflow instead of wrapping.
// Division truncates toward zero and raises DivisionByZero for a zero divisor.

std::int16_t Add16(std::int32_t a, std::int32_t b);
std::int16_t Sub16(std::int32_t a, std::int32_t b);
std::int16_t Mul16(std::int32_t a, std::int32_t b);
std::int16_t Div16(std::int32_t a, std::int32_t b);
std::int32_t Add32(std::int64_t a, std::int64_t b);
std::int32_t Sub32(std::int64_t a, std::int64_t b);
std::int32_t Mul32(std::int64_t a, std::int64_t b);
std::int32_t Div32(std::int64_t a, std::int64_t b);
// Narrowing that raises Overflow when the value does not fit.
std::int16_t To16(std::int64_t value);
std::int32_t To32(std::int64_t value);

// ---- Time and chance ----------------------------------------------------------------

// Seconds since local midnight, with a fraction.
double Timer();
// Re-seeds the random generator from the clock.
void Randomize();
// The seed that Randomize takes: the clock's, or the next of the seeds a
// test chose (platform/test_seam.h).
std::uint32_t ClockSeed();
// The next random value r, 0 <= r < 1.
float Rnd();

}  // namespace rt

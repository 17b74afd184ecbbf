// The runtime's text and number conversions: any bytes as the text that the
// lenient reading (Val), the strict conversions (CDbl, CInt, CLng), the number
// test (IsNumeric), the number-to-text conversion (CStr), the text functions
// and the checked arithmetic receive.
//
// The properties: a text the number test accepts converts without a type
// mismatch, to the number the lenient reading finds in it, and one it refuses
// is a type mismatch for every strict conversion; a whole-number conversion
// either gives the rounded number or reports an overflow; the text of any
// number is a text the number test accepts; the text functions keep to their
// sizes; the checked arithmetic gives the true result or an overflow.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/property.h"
#include "platform/runtime.h"

using pelandra::fuzz::FuzzInput;
using pelandra::fuzz::require;

namespace {

bool same_number(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Runs a conversion and tells which run-time error it raised, if any.
template <typename Conversion>
bool raises(Conversion conversion, rt::ErrorKind& kind) {
    try {
        conversion();
        return false;
    } catch (const rt::RuntimeError& error) {
        kind = error.kind();
        return true;
    }
}

void check_number_reading(std::string_view text) {
    const double lenient = rt::Val(text);
    rt::ErrorKind kind{};
    if (!rt::IsNumeric(text)) {
        require(raises([&] { rt::CDbl(text); }, kind) && kind == rt::ErrorKind::TypeMismatch,
                "CDbl refuses a text the number test refuses");
        require(raises([&] { rt::CInt(text); }, kind) && kind == rt::ErrorKind::TypeMismatch,
                "CInt refuses a text the number test refuses");
        require(raises([&] { rt::CLng(text); }, kind) && kind == rt::ErrorKind::TypeMismatch,
                "CLng refuses a text the number test refuses");
        return;
    }
    double strict = 0.0;
    require(!raises([&] { strict = rt::CDbl(text); }, kind), "a text the number test accepts converts with CDbl");
    require(std::isfinite(strict), "a number the number test accepts is finite");
    require(same_number(strict, lenient), "the strict and the lenient reading agree on a number");

    const double rounded = rt::RoundHalfEven(strict);
    std::int16_t small = 0;
    if (raises([&] { small = rt::CInt(text); }, kind)) {
        require(kind == rt::ErrorKind::Overflow, "CInt of a number raises nothing but an overflow");
        require(rounded < -32768.0 || rounded > 32767.0, "CInt overflows only outside its range");
    } else {
        require(static_cast<double>(small) == rounded, "CInt gives the rounded number");
    }
    std::int32_t whole = 0;
    if (raises([&] { whole = rt::CLng(text); }, kind)) {
        require(kind == rt::ErrorKind::Overflow, "CLng of a number raises nothing but an overflow");
        require(rounded < -2147483648.0 || rounded > 2147483647.0, "CLng overflows only outside its range");
    } else {
        require(static_cast<double>(whole) == rounded, "CLng gives the rounded number");
    }
}

void check_number_text(double value) {
    if (!std::isfinite(value)) return;
    const std::string text = rt::CStr(value);
    require(text.find(' ') == std::string::npos, "the text of a number has no blank");
    // Fifteen significant digits round the very largest numbers (from about
    // 1.797693134862315E+308) past the largest one there is, so their text
    // reads as too large; below that every text is a number again.
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e308) return;
    require(rt::IsNumeric(text), "the text of a number is a number");
    const double back = rt::CDbl(text);
    // Everyday sizes are written with fifteen significant digits.
    if (magnitude >= 1e-4 && magnitude < 1e15) {
        require(std::fabs(back - value) <= magnitude * 1e-14, "the text of a number reads back as that number");
    }
    if (value == std::trunc(value) && magnitude < 2147483648.0) {
        require(text == rt::CStr(static_cast<std::int32_t>(value)), "a whole number has one text");
    }
}

void check_text_functions(std::string_view text, std::int32_t count, std::int32_t start) {
    const std::string trimmed = rt::Trim(text);
    require(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '), "Trim leaves no space at the ends");
    require(text.find(trimmed) != std::string_view::npos, "Trim keeps a part of the text");
    require(rt::LTrim(rt::RTrim(text)) == trimmed, "Trim is LTrim after RTrim");
    const std::string upper = rt::UCase(text);
    require(upper.size() == text.size(), "UCase keeps the length");
    for (char c : upper) require(!(c >= 'a' && c <= 'z'), "UCase leaves no lower-case letter");

    rt::ErrorKind kind{};
    if (count < 0) {
        require(raises([&] { rt::Left(text, count); }, kind) && kind == rt::ErrorKind::Overflow,
                "Left of a negative count overflows");
        require(raises([&] { rt::Right(text, count); }, kind) && kind == rt::ErrorKind::Overflow,
                "Right of a negative count overflows");
    } else {
        const std::size_t expected = std::min<std::size_t>(static_cast<std::size_t>(count), text.size());
        const std::string left = rt::Left(text, count);
        const std::string right = rt::Right(text, count);
        require(left.size() == expected && text.substr(0, expected) == left, "Left is the text's start");
        require(right.size() == expected && text.substr(text.size() - expected) == right, "Right is the text's end");
    }
    if (start < 1) {
        require(raises([&] { rt::Mid(text, start); }, kind) && kind == rt::ErrorKind::Overflow,
                "Mid from before the first character overflows");
    } else {
        const std::string mid = rt::Mid(text, start);
        const std::size_t from = static_cast<std::size_t>(start) - 1;
        require(mid == (from < text.size() ? text.substr(from) : std::string_view()), "Mid is the text's rest");
        if (count >= 0) {
            require(rt::Mid(text, start, count) == mid.substr(0, static_cast<std::size_t>(count)),
                    "Mid with a count is the rest's start");
        }
    }
}

template <typename Operation>
void check_arithmetic(Operation operation, std::int64_t exact, std::int64_t lowest, std::int64_t highest,
                      const char* what) {
    rt::ErrorKind kind{};
    std::int64_t result = 0;
    if (raises([&] { result = operation(); }, kind)) {
        require(kind == rt::ErrorKind::Overflow, what);
        require(exact < lowest || exact > highest, what);
    } else {
        require(result == exact, what);
    }
}

void check_checked_arithmetic(std::int32_t a, std::int32_t b) {
    const std::int64_t wide_a = a;
    const std::int64_t wide_b = b;
    check_arithmetic([&] { return rt::Add32(a, b); }, wide_a + wide_b, INT32_MIN, INT32_MAX, "Add32");
    check_arithmetic([&] { return rt::Sub32(a, b); }, wide_a - wide_b, INT32_MIN, INT32_MAX, "Sub32");
    check_arithmetic([&] { return rt::Mul32(a, b); }, wide_a * wide_b, INT32_MIN, INT32_MAX, "Mul32");
    check_arithmetic([&] { return rt::Add16(a, b); }, wide_a + wide_b, INT16_MIN, INT16_MAX, "Add16");
    check_arithmetic([&] { return rt::Sub16(a, b); }, wide_a - wide_b, INT16_MIN, INT16_MAX, "Sub16");
    check_arithmetic([&] { return rt::Mul16(a, b); }, wide_a * wide_b, INT16_MIN, INT16_MAX, "Mul16");
    rt::ErrorKind kind{};
    if (b == 0) {
        require(raises([&] { rt::Div32(a, b); }, kind) && kind == rt::ErrorKind::DivisionByZero,
                "Div32 by zero is a division by zero");
    } else {
        check_arithmetic([&] { return rt::Div32(a, b); }, wide_a / wide_b, INT32_MIN, INT32_MAX, "Div32");
    }
    if (b == 0) {
        require(raises([&] { rt::Div16(a, b); }, kind) && kind == rt::ErrorKind::DivisionByZero,
                "Div16 by zero is a division by zero");
    } else {
        check_arithmetic([&] { return rt::Div16(a, b); }, wide_a / wide_b, INT16_MIN, INT16_MAX, "Div16");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The whole input is the text; its first bytes also give the numbers.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FuzzInput numbers(data, size);
    const auto count = static_cast<std::int32_t>(numbers.u32());
    const auto start = static_cast<std::int32_t>(numbers.u32());
    std::uint64_t bits = static_cast<std::uint64_t>(numbers.u32()) | (static_cast<std::uint64_t>(numbers.u32()) << 32);
    double raw = 0.0;
    std::memcpy(&raw, &bits, sizeof raw);

    check_number_reading(text);
    check_number_text(rt::Val(text));
    check_number_text(raw);
    // Counts of everyday size as well as any 32-bit ones.
    check_text_functions(text, count, start);
    check_text_functions(text, count % 64, start % 64);
    check_checked_arithmetic(count, start);
    check_checked_arithmetic(count % 256, start % 256);
    return 0;
}

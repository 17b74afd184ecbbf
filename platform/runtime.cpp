#include "platform/runtime.h"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace rt {

namespace {

const char* error_text(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::Overflow: return "Overflow";
        case ErrorKind::DivisionByZero: return "Division by zero";
        case ErrorKind::TypeMismatch: return "Type mismatch";
        case ErrorKind::FileNotFound: return "File not found";
        case ErrorKind::ObjectNotSet: return "Object variable not set";
    }
    return "Run-time error";
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Measures the longest decimal number at the start of `text`: an optional
// sign, digits, an optional point with digits, an optional exponent. Returns
// its length, 0 when the text does not begin with a number. Both readings use
// it, so they agree on what a number looks like.
std::size_t number_prefix_length(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && is_digit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        std::size_t fraction = 0;
        while (j < text.size() && is_digit(text[j])) {
            ++j;
            ++fraction;
        }
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t exponent_digits = 0;
        while (j < text.size() && is_digit(text[j])) {
            ++j;
            ++exponent_digits;
        }
        if (exponent_digits > 0) i = j;
    }
    return i;
}

// Converts a well-formed number text (as measured above) to a double without
// regard to the process's locale.
double parse_number(std::string_view number) {
    std::string copy(number);
    for (char& c : copy) {
        if (c == 'd' || c == 'D') c = 'e';
    }
    return std::strtod(copy.c_str(), nullptr);
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The strict reading behind CDbl, CInt and CLng: blanks around one number, and
// nothing else.
bool strict_number(std::string_view text, double& value) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && is_blank(text[start])) ++start;
    while (end > start && is_blank(text[end - 1])) --end;
    std::string_view core = text.substr(start, end - start);
    if (core.empty()) return false;
    std::size_t length = number_prefix_length(core);
    if (length != core.size()) return false;
    value = parse_number(core);
    return std::isfinite(value);
}

}  // namespace

RuntimeError::RuntimeError(ErrorKind kind) : std::runtime_error(error_text(kind)), m_kind(kind) {}

void Raise(ErrorKind kind) { throw RuntimeError(kind); }

double Val(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') packed.push_back(c);
    }
    std::size_t length = number_prefix_length(packed);
    if (length == 0) return 0.0;
    return parse_number(std::string_view(packed).substr(0, length));
}

double RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode; the default mode is round to
    // nearest with ties to even, and nothing in this program changes it.
    return std::nearbyint(value);
}

std::int16_t CInt(double value) {
    if (!std::isfinite(value)) Raise(ErrorKind::Overflow);
    double rounded = RoundHalfEven(value);
    if (rounded < -32768.0 || rounded > 32767.0) Raise(ErrorKind::Overflow);
    return static_cast<std::int16_t>(rounded);
}

std::int32_t CLng(double value) {
    if (!std::isfinite(value)) Raise(ErrorKind::Overflow);
    double rounded = RoundHalfEven(value);
    if (rounded < -2147483648.0 || rounded > 2147483647.0) Raise(ErrorKind::Overflow);
    return static_cast<std::int32_t>(rounded);
}

double CDbl(std::string_view text) {
    double value = 0.0;
    if (!strict_number(text, value)) Raise(ErrorKind::TypeMismatch);
    return value;
}

std::int16_t CInt(std::string_view text) { return CInt(CDbl(text)); }

std::int32_t CLng(std::string_view text) { return CLng(CDbl(text)); }

bool IsNumeric(std::string_view text) {
    double value = 0.0;
    return strict_number(text, value);
}

std::string CStr(double value) {
    if (value == 0.0) return "0";  // also turns -0 into 0
    char buffer[40];
    double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || magnitude < 1e-15) {
        // Only numbers far outside everyday sizes take the exponent form, 1E+20.
        std::snprintf(buffer, sizeof buffer, "%.15G", value);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    if (std::strchr(buffer, 'e') == nullptr) return buffer;
    // %g switches to exponents below 1e-4; write those as plain decimals.
    std::snprintf(buffer, sizeof buffer, "%.20f", value);
    std::string text(buffer);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string CStr(std::int32_t value) { return std::to_string(value); }

std::string LTrim(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    return std::string(text.substr(start));
}

std::string RTrim(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return std::string(text.substr(0, end));
}

std::string Trim(std::string_view text) { return LTrim(RTrim(text)); }

std::string UCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

std::string Left(std::string_view text, std::int32_t count) {
    if (count < 0) Raise(ErrorKind::Overflow);
    return std::string(text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(count), text.size())));
}

std::string Right(std::string_view text, std::int32_t count) {
    if (count < 0) Raise(ErrorKind::Overflow);
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), text.size());
    return std::string(text.substr(text.size() - n));
}

std::string Mid(std::string_view text, std::int32_t start) {
    if (start < 1) Raise(ErrorKind::Overflow);
    std::size_t from = static_cast<std::size_t>(start - 1);
    if (from >= text.size()) return {};
    return std::string(text.substr(from));
}

std::string Mid(std::string_view text, std::int32_t start, std::int32_t count) {
    if (count < 0) Raise(ErrorKind::Overflow);
    std::string rest = Mid(text, start);
    return rest.substr(0, std::min<std::size_t>(static_cast<std::size_t>(count), rest.size()));
}

std::int16_t To16(std::int64_t value) {
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        Raise(ErrorKind::Overflow);
    return static_cast<std::int16_t>(value);
}

std::int32_t To32(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Raise(ErrorKind::Overflow);
    return static_cast<std::int32_t>(value);
}

std::int16_t Add16(std::int32_t a, std::int32_t b) { return To16(std::int64_t{a} + b); }
std::int16_t Sub16(std::int32_t a, std::int32_t b) { return To16(std::int64_t{a} - b); }
std::int16_t Mul16(std::int32_t a, std::int32_t b) { return To16(std::int64_t{a} * b); }

std::int16_t Div16(std::int32_t a, std::int32_t b) {
    if (b == 0) Raise(ErrorKind::DivisionByZero);
    return To16(std::int64_t{a} / b);
}

// The 64-bit arguments hold any two 32-bit operands, so the true result of a
// sum, difference or product is formed without wrapping before it is checked.
std::int32_t Add32(std::int64_t a, std::int64_t b) { return To32(To32(a) + std::int64_t{To32(b)}); }
std::int32_t Sub32(std::int64_t a, std::int64_t b) { return To32(To32(a) - std::int64_t{To32(b)}); }
std::int32_t Mul32(std::int64_t a, std::int64_t b) { return To32(std::int64_t{To32(a)} * To32(b)); }

std::int32_t Div32(std::int64_t a, std::int64_t b) {
    std::int32_t divisor = To32(b);
    if (divisor == 0) Raise(ErrorKind::DivisionByZero);
    return To32(std::int64_t{To32(a)} / divisor);
}

namespace {
std::mt19937& generator() {
    static std::mt19937 engine(327680u);
    return engine;
}
}  // namespace

void Randomize() { generator().seed(static_cast<std::mt19937::result_type>(ClockSeed())); }

float Rnd() {
    // 24 random bits make every value exactly representable below 1.
    auto bits = generator()() >> 8;
    return static_cast<float>(bits) / 16777216.0f;
}

}  // namespace rt

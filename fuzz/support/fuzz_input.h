// Splits a fuzzer's input into the parts a target needs: small numbers from
// the front, texts that end at a zero byte, and the rest as it stands. An
// input that runs out gives zeros and empty texts, so every input, the empty
// one included, is a valid one and the fuzzer wastes no runs on refusals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelandra::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : m_rest(size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size)) {}

    std::uint8_t byte() {
        if (m_rest.empty()) return 0;
        auto value = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return value;
    }

    // Little-endian, as the bitmap headers and most binary formats are.
    std::uint16_t u16() {
        std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | (byte() << 8));
    }

    std::uint32_t u32() {
        std::uint32_t low = u16();
        return low | (static_cast<std::uint32_t>(u16()) << 16);
    }

    // The bytes up to the next zero byte, which is taken too, or up to the end.
    std::string text() {
        std::size_t end = m_rest.find('\0');
        std::string value(m_rest.substr(0, end));
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        return value;
    }

    std::string_view rest() const { return m_rest; }
    bool empty() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

}  // namespace pelandra::fuzz

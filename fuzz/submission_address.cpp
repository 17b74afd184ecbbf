// The mailer's submission address: any bytes as the seven texts a user types
// (five friends, the own address, the first name; ended by zero bytes), built
// into the address the browser opens.
//
// The properties: the address has exactly the structure
// <vendor>/emsoftware.php?s=8&te=a,b,c,d,e&fe=...&n=... whatever was typed,
// every value in it is made only of the characters that stand as they are and
// of "%" with two upper-case hex digits, and decoding each value gives back
// the typed text (each friend trimmed of its spaces, as the list trims it).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "email/submission_address.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/property.h"
#include "pelandra_config.h"
#include "platform/runtime.h"

using pelandra::fuzz::FuzzInput;
using pelandra::fuzz::require;

namespace {

bool stands_as_it_is(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '@';
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower-case digits are not what the encoder writes
}

// Reads the address from its start, one expected part after the other.
class AddressReader {
public:
    explicit AddressReader(std::string_view address) : m_rest(address) {}

    void expect(std::string_view literal, const char* what) {
        require(m_rest.substr(0, literal.size()) == literal, what);
        m_rest.remove_prefix(literal.size());
    }

    // One encoded value, decoded; it ends at the first character that can be
    // neither a plain character nor an escape.
    std::string value() {
        std::string decoded;
        while (!m_rest.empty()) {
            char c = m_rest.front();
            if (stands_as_it_is(c)) {
                decoded += c;
                m_rest.remove_prefix(1);
            } else if (c == '%') {
                require(m_rest.size() >= 3, "an escape has two hex digits");
                int high = hex_digit(m_rest[1]);
                int low = hex_digit(m_rest[2]);
                require(high >= 0 && low >= 0, "an escape has two upper-case hex digits");
                decoded += static_cast<char>(high * 16 + low);
                m_rest.remove_prefix(3);
            } else {
                break;
            }
        }
        return decoded;
    }

    bool at_end() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    std::array<std::string, 5> friends;
    for (std::string& typed : friends) typed = input.text();
    const std::string your_email = input.text();
    const std::string first_name = input.text();

    const std::string friends_list = build_friends_list(friends);
    const std::string address =
        build_submission_address(pelandra::config::kVendorUrl, friends_list, your_email, first_name);

    AddressReader reader(address);
    reader.expect(pelandra::config::kVendorUrl, "the address begins with the vendor's address");
    reader.expect("/emsoftware.php?s=8&te=", "the vendor's address is followed by the script and its first keys");
    for (std::size_t i = 0; i < friends.size(); ++i) {
        if (i > 0) reader.expect(",", "the friends are separated by commas");
        require(reader.value() == rt::Trim(friends[i]), "each friend decodes to the typed address, trimmed");
    }
    reader.expect("&fe=", "the friends are followed by the own address");
    require(reader.value() == your_email, "the own address decodes to the typed text");
    reader.expect("&n=", "the own address is followed by the first name");
    require(reader.value() == first_name, "the first name decodes to the typed text");
    require(reader.at_end(), "the first name ends the address");
    return 0;
}

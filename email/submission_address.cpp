/*
 * Builds the address that the Submit handler opens, in two calls: the friends list first, then the
 * whole address around it. No state is kept between the calls. Whether a value looks like an
 * e-mail address is not checked here, so the handler does that beforehand.
 */
#include "email/submission_address.h"

#include "platform/runtime.h"

namespace {

bool stands_as_it_is(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= 'a' && c <= 'z') return true;
    if (c >= '0' && c <= '9') return true;
    // The unreserved marks of RFC 3986, and the at sign, which a query value
    // may hold as it is; an ordinary e-mail address thus reads unchanged.
    return c == '-' || c == '.' || c == '_' || c == '~' || c == '@';
}

}  // namespace

std::string percent_encode_query_value(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (char ch : text) {
        // A plain char may be signed; without the cast a byte such as 0xE9 would shift to a
        // negative index into kHex.
        auto c = static_cast<unsigned char>(ch);
        if (stands_as_it_is(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

std::string build_friends_list(const std::array<std::string, 5>& friends) {
    std::string list;
    for (std::size_t i = 0; i < friends.size(); ++i) {
        if (i > 0) list += ',';
        list += percent_encode_query_value(rt::Trim(friends[i]));
    }
    return list;
}

std::string build_submission_address(std::string_view vendor_url, std::string_view friends_list,
                                     std::string_view your_email, std::string_view first_name) {
    std::string address(vendor_url);
    address += kSubmissionPath;
    address += friends_list;
    address += "&fe=";
    address += percent_encode_query_value(your_email);
    address += "&n=";
    address += percent_encode_query_value(first_name);
    return address;
}

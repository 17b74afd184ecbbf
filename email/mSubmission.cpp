/*
 * Turns the friend fields, the own address and the first name into one web address by plain
 * appending. The friends are trimmed and encoded one by one, and their list then goes into the
 * address untouched, while the other two values are encoded as they are appended. Encoding the
 * list a second time would turn each "%" into "%25" and the joining commas into "%2C".
 */
#include "email/mSubmission.h"

#include "platform/runtime.h"

namespace {

bool stands_as_it_is(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= 'a' && c <= 'z') return true;
    if (c >= '0' && c <= '9') return true;
    // The unreserved marks of RFC 3986, and the at sign, which a query value
    // may hold as it is; an ordinary e-mail address thus reads unchanged.
    return c == '-' || c == '.' || c == '_' || c == '~' || c == '@';
}

}  // namespace

std::string PercentEncodeQueryValue(std::string_view sText)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string sEncoded;
    sEncoded.reserve(sText.size() * 3);
    for (char ch : sText) {
        auto c = static_cast<unsigned char>(ch);
        if (stands_as_it_is(c)) {
            sEncoded += ch;
        } else {
            sEncoded += '%';
            // The high four bits pick the first digit and the low four the second: "+" is 0x2B and
            // becomes "%2B".
            sEncoded += kHex[c >> 4];
            sEncoded += kHex[c & 0x0F];
        }
    }
    return sEncoded;
}

std::string BuildFriendsList(const std::array<std::string, 5>& asFriends)
{
    std::string sList;
    for (std::size_t i = 0; i < asFriends.size(); ++i) {
        if (i > 0) sList += ',';
        sList += PercentEncodeQueryValue(rt::Trim(asFriends[i]));
    }
    return sList;
}

std::string BuildSubmissionAddress(std::string_view sVendorUrl, std::string_view sFriendsList,
                                   std::string_view sYourEmail, std::string_view sFirstName)
{
    std::string sAddress(sVendorUrl);
    sAddress += kSubmissionPath;
    sAddress += sFriendsList;
    sAddress += "&fe=";
    sAddress += PercentEncodeQueryValue(sYourEmail);
    sAddress += "&n=";
    sAddress += PercentEncodeQueryValue(sFirstName);
    return sAddress;
}

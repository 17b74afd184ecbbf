// The submission address of the tell-a-friend mailer. The vendor's script
// receives the friends, the user's own address and first name as the query of
// one web address, which the browser opens; this is the only data the mailer
// ever hands on.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The vendor's script and its first keys, written after the vendor's address.
inline constexpr std::string_view kSubmissionPath = "/emsoftware.php?s=8&te=";

// The typed text as a query value: letters, digits, "-", ".", "_", "~" and
// "@" stand as they are; every other byte becomes "%" and two upper-case hex
// digits. So no typed character can end the value, begin another key or be
// read as a blank ("+") by the script.
std::string PercentEncodeQueryValue(std::string_view sText);

// The five friend fields, each trimmed and encoded, joined by ",": always five
// items and four commas, empty items included.
std::string BuildFriendsList(const std::array<std::string, 5>& asFriends);

// The whole address: the vendor's address (no trailing "/"), the script, the
// friends list as built above, then "&fe=" with the own address and "&n="
// with the first name, both encoded here as given (the caller trims them).
std::string BuildSubmissionAddress(std::string_view sVendorUrl, std::string_view sFriendsList,
                                   std::string_view sYourEmail, std::string_view sFirstName);

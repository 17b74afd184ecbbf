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
std::string percent_encode_query_value(std::string_view text);

// The five friend fields, each trimmed and encoded, joined by ",": always five
// items and four commas, empty items included.
std::string build_friends_list(const std::array<std::string, 5>& friends);

// The whole address: the vendor's address (no trailing "/"), the script, the
// friends list as built above, then "&fe=" with the own address and "&n="
// with the first name, both encoded here as given (the caller trims them).
std::string build_submission_address(std::string_view vendor_url, std::string_view friends_list,
                                     std::string_view your_email, std::string_view first_name);

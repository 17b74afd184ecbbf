#include "platform/posix/display_key.h"

#include <algorithm>
#include <cctype>

namespace pelandra::posix {

namespace {

bool all_digits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::string display_server_key(const std::string& display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) return display;

    std::string host = display.substr(0, colon);
    // A protocol before the host: "tcp/localhost:0", "unix/:0".
    if (const std::size_t slash = host.find('/'); slash != std::string::npos) host.erase(0, slash + 1);
    // An address in brackets: "[::1]:0".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    host = lower(host);
    if (host == "unix" || host == "localhost" || host == "127.0.0.1" || host == "::1") host.clear();

    std::string number = display.substr(colon + 1);
    if (const std::size_t dot = number.find('.'); dot != std::string::npos) number.erase(dot);
    if (!all_digits(number)) return display;
    // "007" and "7" are one display.
    number.erase(0, std::min(number.find_first_not_of('0'), number.size() - 1));
    return host + ":" + number;
}

}  // namespace pelandra::posix

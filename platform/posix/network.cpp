// InternetGetConnectedState: online when a network interface other than the
// loopback is up and has an address.
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/posix/system_answers.h"
#include "platform/win32.h"

namespace pelandra::posix {
namespace {

// A failed query counts as offline. An interface can appear once per address family, so a single
// IPv4 or IPv6 entry that passes every test settles the answer.
bool interface_is_online() {
    struct ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool online = false;
    for (struct ifaddrs* entry = list; entry != nullptr && !online; entry = entry->ifa_next) {
        // An entry may carry no address, so this comes before sa_family is read.
        if (entry->ifa_addr == nullptr) continue;
        int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if ((entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_RUNNING) == 0) continue;
        online = true;
    }
    // The loop stops through its condition instead of returning, so the list is freed on either
    // outcome.
    freeifaddrs(list);
    return online;
}

}  // namespace
}  // namespace pelandra::posix

BOOL InternetGetConnectedState(LPDWORD lpdwFlags, DWORD /*dwReserved*/) {
    constexpr DWORD kConnectionLan = 0x02;
    // An answer already set in system_answers() wins over what the interfaces say.
    bool online = pelandra::posix::system_answers().online.value_or(pelandra::posix::interface_is_online());
    if (lpdwFlags != nullptr) *lpdwFlags = online ? kConnectionLan : 0;
    return online ? TRUE : FALSE;
}

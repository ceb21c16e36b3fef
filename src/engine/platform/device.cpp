/*
 * Gathers facts about the machine from small system files, `uname` and the list of network
 * interfaces. The id is settled once per run, while the other facts are read anew with each call.
 * A simulated reachability goes before the real one.
 */
#include "engine/platform/device.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>

#include <fmt/core.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"

namespace engine {
namespace {

constexpr size_t kIdLength = 32;

std::optional<NetworkReachability> s_simulatedReachability;

std::string FirstLineOf(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    // A file that is missing or cannot be opened leaves the line empty, which the callers take as
    // no answer.
    std::getline(file, line);
    return line;
}

std::string LoadOrDrawId() {
    const std::string path = Application::PersistentFolder() + "/device-id";
    std::string id = FirstLineOf(path);
    // Anything but exactly 32 lower-case digits, such as a half-written id, is replaced by a new
    // one.
    if (id.size() == kIdLength && id.find_first_not_of("0123456789abcdef") == std::string::npos) return id;

    std::random_device source;
    // Four draws of eight digits make 32. Without the padding a small draw would shorten the id,
    // and the next start would refuse it.
    id = fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source());
    try {
        WriteFile(path, AsBytes(id));
    } catch (const IoError& failure) {
        // The id still holds for this run, because `UniqueId` keeps it in memory.
        Console::Warning(fmt::format("The device id will change with the next start. {}", failure.what()));
    }
    return id;
}

utsname SystemNames() {
    // Zeroed, so that the names are empty texts should `uname` fail.
    utsname names{};
    uname(&names);
    return names;
}

NetworkReachability ReachabilityThrough(const ifaddrs& entry) {
    const bool hasAddress =
        entry.ifa_addr && (entry.ifa_addr->sa_family == AF_INET || entry.ifa_addr->sa_family == AF_INET6);
    // One comparison asks for two things: the interface is running, and it is not the loopback.
    if (!hasAddress || (entry.ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) != IFF_RUNNING) {
        return NetworkReachability::NotReachable;
    }
    const std::string_view name = entry.ifa_name;
    // "wwan0" counts as a modem, while "wlan0" and "eth0" count as local.
    const bool isModem = name.starts_with("ww") || name.starts_with("rmnet") || name.starts_with("ppp");
    return isModem ? NetworkReachability::ViaCarrierNetwork : NetworkReachability::ViaLocalNetwork;
}

}  // namespace

std::string_view NameOf(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::ViaCarrierNetwork: return "ViaCarrierNetwork";
        case NetworkReachability::ViaLocalNetwork: return "ViaLocalNetwork";
        default: return "NotReachable";
    }
}

const std::string& Device::UniqueId() {
    static const std::string s_id = LoadOrDrawId();
    return s_id;
}

std::string Device::Model() {
    const std::string product = FirstLineOf("/sys/class/dmi/id/product_name");
    // Without a product name the processor's architecture, such as "x86_64", is the answer.
    return product.empty() ? SystemNames().machine : product;
}

std::string Device::OperatingSystem() {
    const utsname names = SystemNames();
    return fmt::format("{} {}", names.sysname, names.release);
}

NetworkReachability Device::Reachability() {
    if (s_simulatedReachability) return *s_simulatedReachability;
    NetworkReachability best = NetworkReachability::NotReachable;
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return best;
    // Frees the whole list on leaving. The entries belong to it, so none may be kept.
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // Relies on the order of the enumerators: with both a modem and a local network running,
        // the local one wins. Reordering them changes the answer.
        best = std::max(best, ReachabilityThrough(*entry));
    }
    return best;
}

void Device::SimulateReachability(std::optional<NetworkReachability> reachability) {
    s_simulatedReachability = reachability;
}

}  // namespace engine

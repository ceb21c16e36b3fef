#include "framework/core/device_info.h"

#include "engine/platform/application.h"
#include "engine/platform/device.h"

using engine::Device;
using engine::NetworkReachability;

bool DeviceInfo::NetAvailable() {
    return Device::Reachability() != NetworkReachability::NotReachable;
}

bool DeviceInfo::IsWifi() {
    return Device::Reachability() == NetworkReachability::ViaLocalNetwork;
}

std::string DeviceInfo::GetSystemLanguage() {
    return std::string(NameOf(engine::Application::Language()));
}

std::string DeviceInfo::UUID() {
    return Device::UniqueId();
}

std::string DeviceInfo::DeviceModel() {
    return Device::Model();
}

std::string DeviceInfo::SystemVersion() {
    return Device::OperatingSystem();
}

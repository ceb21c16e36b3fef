#pragma once

#include <string>

/// The facts about the device that analytics and ads ask for. Main thread only.
class DeviceInfo {
public:
    static bool NetAvailable();
    static bool IsWifi();
    /// The language's name, such as "ChineseSimplified".
    static std::string GetSystemLanguage();
    static std::string UUID();
    static std::string DeviceModel();
    static std::string SystemVersion();
    /// The same on every platform.
    static std::string DeviceType() { return "Android"; }
};

#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The player's small choices and progress, by key, in "preferences.json" of the persistent folder. Every
/// change is saved at once. Trouble with the file is told on the console and never thrown: the values then
/// last for this run. A file that cannot be understood is set aside, never overwritten. Main thread only.
class Preferences {
public:
    /// These answer `fallback` when the key is missing or holds another type.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);

    /// These throw `ArgumentError` for a number that is not finite and for a key or text that is not UTF-8.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Tries again to save what could not be saved. Answers whether the file now holds every value.
    static bool Save();
    /// Forgets what is in memory, as a new start would.
    static void Reload();
};

}  // namespace engine

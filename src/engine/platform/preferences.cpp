/*
 * Keeps the values in a map in memory and writes the whole map to a JSON file after each change.
 * The one `Store` is made, and the file read, on first use. How that reading ends decides what
 * follows: a missing file gives an empty start, bad content is moved aside, and a file that can be
 * neither read nor moved turns saving off for as long as the store lives.
 */
#include "engine/platform/preferences.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <variant>

#include <fmt/core.h>

#include "engine/core/console.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/utf8.h"
#include "engine/platform/application.h"

namespace engine {
namespace {

// A file with any other number is refused and set aside, so raising this discards existing
// preferences unless `ReadValues` learns to read the older form.
constexpr int kVersion = 1;

using Stored = std::variant<int, float, std::string>;
using Values = std::map<std::string, Stored, std::less<>>;

Stored ReadValue(const Json::Member& entry, const std::string& path) {
    const Json& json = entry.value;
    if (json.IsText()) return json.AsText();
    // An integer beyond 32 bits, such as 3000000000, is not turned into a float; it falls through
    // to the error.
    if (json.IsInteger() && std::in_range<int>(json.AsInteger())) return static_cast<int>(json.AsInteger());
    // The range is checked before the cast, because converting a double that is too large for a
    // float is undefined.
    if (json.IsNumber() && !json.IsInteger() &&
        std::abs(json.AsNumber()) <= std::numeric_limits<float>::max()) {
        return static_cast<float>(json.AsNumber());
    }
    // One bad entry refuses the whole file, as the error passes through `ReadValues` to the store.
    throw ContentError(path, entry.name, "expected a text or a 32-bit number");
}

Values ReadValues(const std::string& path) {
    const Json file = Json::Parse(AsText(ReadFile(path)), path);
    const Json* version = file.Find("version");
    if (!version || !version->IsInteger() || version->AsInteger() != kVersion) {
        throw ContentError(path, "version", fmt::format("expected {}", kVersion));
    }
    const Json* entries = file.Find("values");
    if (!entries || !entries->IsObject()) throw ContentError(path, "values", "expected an object");

    Values values;
    // A key given twice keeps the value given last, as in any map that JSON is read into.
    for (const Json::Member& entry : entries->AsObject())
        values.insert_or_assign(entry.name, ReadValue(entry, path));
    return values;
}

std::string TextOf(const Values& values) {
    Json::Members entries;
    for (const auto& [key, value] : values) {
        // `visit` calls the `Json` constructor that fits the type held, so ints, floats and texts
        // are written as such.
        entries.push_back({key, std::visit([](const auto& held) { return Json(held); }, value)});
    }
    return Json(Json::Members{{"version", kVersion}, {"values", std::move(entries)}}).ToText();
}

/// The values in memory, and their file.
class Store {
public:
    Store() {
        try {
            // Assigned only after the whole file was read, so a failure leaves the map empty
            // rather than half filled.
            values = ReadValues(m_path);
        } catch (const FileNotFoundError&) {
            // The first start.
        } catch (const ContentError& failure) {
            SetAside(failure);
        } catch (const IoError& failure) {
            LeaveAlone(failure);
        }
    }

    void Changed() {
        // Must come first, since `Save` returns early while this is true.
        m_saved = false;
        Save();
    }

    bool Save() {
        // When the file must be left alone, the answer is false from the first change on.
        if (m_saved || !m_mayWrite) return m_saved;
        // A failed write leaves the flag false, so the next change or call of `Save` tries again
        // with all values.
        m_saved = Console::Guard("The preferences were not saved",
                                 [&] { WriteFile(m_path, AsBytes(TextOf(values))); });
        return m_saved;
    }

    Values values;

private:
    void SetAside(const ContentError& failure) {
        std::error_code error;
        std::string spare = m_path + ".unreadable";
        // Tries ".unreadable", then ".unreadable-2", ".unreadable-3" and so on, so that earlier
        // spares survive. If the check itself fails, it answers false and the loop ends.
        for (int copy = 2; std::filesystem::exists(spare, error); ++copy) {
            spare = fmt::format("{}.unreadable-{}", m_path, copy);
        }
        std::filesystem::rename(m_path, spare, error);
        // The old file is still in its place, and the next save would overwrite it, so saving is
        // turned off.
        if (error) return LeaveAlone(failure);
        Console::Report("The preferences start afresh; the old file is now " + spare, failure);
    }

    void LeaveAlone(const Exception& failure) {
        // Nothing sets this back; only a new store, after `Reload`, may write again.
        m_mayWrite = false;
        Console::Report("The preferences cannot be read, and changes will not be saved", failure);
    }

    // Set before the constructor's body reads the file, and fixed for the life of the store.
    std::string m_path = Application::PersistentFolder() + "/preferences.json";
    bool m_mayWrite = true;
    bool m_saved = true;
};

std::optional<Store> s_store;

Store& TheStore() {
    // The store is built in place and does not move, so references to it hold until `Reload`.
    return s_store ? *s_store : s_store.emplace();
}

template <class T>
T Get(std::string_view key, T fallback) {
    const Values& values = TheStore().values;
    const auto found = values.find(key);
    // `get_if` gives null for another type: a key that holds the int 3 answers `GetFloat` with the
    // fallback.
    const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

void Set(std::string_view key, Stored value) {
    if (!utf8::IsValid(key)) throw ArgumentError("A preference's key must be UTF-8");
    Store& store = TheStore();
    const auto found = store.values.find(key);
    // Equal values cost no write. Variants of different types are unequal, so setting the float 1
    // over the int 1 replaces and saves it.
    if (found != store.values.end() && found->second == value) return;
    store.values.insert_or_assign(std::string(key), std::move(value));
    store.Changed();
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    // The fallback is made a `std::string` because its type selects which stored type `Get` looks
    // for.
    return Get(key, std::string(fallback));
}

bool Preferences::HasKey(std::string_view key) {
    return TheStore().values.contains(key);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) throw ArgumentError("A preference's number must be finite");
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    if (!utf8::IsValid(value)) throw ArgumentError("A preference's text must be UTF-8");
    Set(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    // Deleting a key that is not there writes nothing.
    if (TheStore().values.erase(std::string(key)) > 0) TheStore().Changed();
}

void Preferences::DeleteAll() {
    TheStore().values.clear();
    TheStore().Changed();
}

bool Preferences::Save() {
    return TheStore().Save();
}

void Preferences::Reload() {
    // Does not save first: values that could not be written are lost, and the next call reads the
    // file again.
    s_store.reset();
}

}  // namespace engine

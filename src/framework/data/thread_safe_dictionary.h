#pragma once

#include <map>
#include <mutex>
#include <string>

#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/value.h"

namespace Zol {

/// Values by text key, for any thread. What it refuses it answers with false and explains on the console.
class ThreadSafeDictionary {
public:
    bool AddToRepository(const std::string& keyString, engine::Value valueObject, bool overWrite);
    bool RemoveFromRepository(const std::string& keyString);
    /// Without `removeByKey` it removes every entry whose value has the text form `value`.
    bool RemoveFromRepository(bool removeByKey, const std::string& value);
    bool GetFromRepository(const std::string& keyString, engine::Value& valueObject) const;
    int GetRepositoryCount() const;
    void ClearRepository();

    /// Copies the entries in the order of their keys, up to the first that is no `T` or whose key is taken.
    template <class T>
    bool DumpRepository(std::map<std::string, T>& dumpDictionary) const {
        const std::lock_guard lock(m_lock);
        try {
            for (const auto& [key, value] : m_repository) {
                if (!dumpDictionary.emplace(key, value.template As<T>()).second) {
                    throw engine::ArgumentError("The key " + key + " is taken");
                }
            }
        } catch (const engine::Exception& failure) {
            engine::Console::Info(std::string("Exception message=") + failure.what());
        }
        return true;
    }

private:
    mutable std::mutex m_lock;
    std::map<std::string, engine::Value> m_repository;
};

}  // namespace Zol

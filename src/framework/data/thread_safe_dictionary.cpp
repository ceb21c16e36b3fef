/*
 * Keeps values under text keys and holds one mutex around each access to the map. Empty arguments
 * are refused before the lock is taken, through a helper that logs the reason and returns false.
 * The mutex is not recursive, so a method that holds it must not call another one that locks.
 */
#include "framework/data/thread_safe_dictionary.h"

namespace Zol {
namespace {

constexpr const char* kNoKey = "Key is null!";

bool Refuse(const char* reason) {
    engine::Console::Info(reason);
    return false;
}

}  // namespace

bool ThreadSafeDictionary::AddToRepository(const std::string& keyString, engine::Value valueObject,
                                           bool overWrite) {
    if (keyString.empty()) return Refuse(kNoKey);
    const std::lock_guard lock(m_lock);
    // Test and store happen under the same lock, so no other thread can add the key in between.
    if (!overWrite && m_repository.contains(keyString)) return Refuse("Same key exists in repository");
    m_repository[keyString] = std::move(valueObject);
    return true;
}

bool ThreadSafeDictionary::RemoveFromRepository(const std::string& keyString) {
    if (keyString.empty()) return Refuse(kNoKey);
    const std::lock_guard lock(m_lock);
    return m_repository.erase(keyString) > 0 || Refuse("Cannot remove because key not exists");
}

bool ThreadSafeDictionary::RemoveFromRepository(bool removeByKey, const std::string& value) {
    if (value.empty()) return Refuse("value is null!");
    if (removeByKey) {
        engine::Console::Info("Remove by key");
        // Has to run before the lock below, since the other overload locks the same mutex.
        return RemoveFromRepository(value);
    }
    const std::lock_guard lock(m_lock);
    std::erase_if(m_repository, [&](const auto& entry) { return entry.second.ToString() == value; });
    // True even if no entry had that value.
    return true;
}

bool ThreadSafeDictionary::GetFromRepository(const std::string& keyString, engine::Value& valueObject) const {
    // Emptied first, so that a failed lookup does not leave the caller's old value in place.
    valueObject = {};
    if (keyString.empty()) return Refuse(kNoKey);
    engine::Console::Info("Get Key:" + keyString + " from Repository");
    const std::lock_guard lock(m_lock);
    const auto found = m_repository.find(keyString);
    if (found == m_repository.end()) return false;
    valueObject = found->second;
    return true;
}

int ThreadSafeDictionary::GetRepositoryCount() const {
    const std::lock_guard lock(m_lock);
    return static_cast<int>(m_repository.size());
}

void ThreadSafeDictionary::ClearRepository() {
    const std::lock_guard lock(m_lock);
    m_repository.clear();
}

}  // namespace Zol

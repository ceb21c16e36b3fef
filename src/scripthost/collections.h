#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/value.h"

/// Walks a list of values. It starts before the first.
class Enumerator {
public:
    explicit Enumerator(std::vector<engine::Value> values) : m_values(std::move(values)) {}

    bool MoveNext() { return ++m_passed <= m_values.size(); }
    void Reset() { m_passed = 0; }

    /// Throws `InvalidOperationError` before the first value and after the last.
    const engine::Value& Current() const {
        if (m_passed == 0 || m_passed > m_values.size())
            throw engine::InvalidOperationError("The enumerator is not at a value");
        return m_values[m_passed - 1];
    }

private:
    std::vector<engine::Value> m_values;
    size_t m_passed = 0;
};

/// A collection that can be walked.
class IEnumerable {
public:
    virtual ~IEnumerable() = default;

    virtual std::shared_ptr<Enumerator> GetEnumerator() = 0;
};

/// Says which values count as the same.
class IEqualityComparer {
public:
    virtual ~IEqualityComparer() = default;

    virtual bool Equals(const engine::Value& a, const engine::Value& b) = 0;
    virtual int GetHashCode(const engine::Value& value) = 0;
};

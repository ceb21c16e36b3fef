#pragma once

#include <cstddef>
#include <utility>

/// Lets a job of many items report at most once for each whole percent.
class JobProgress {
public:
    /// Whether reaching item `count` of `total`, counted from 1, is worth a report.
    bool Advance(size_t count, size_t total) {
        const size_t percent = (count * 100 + total - 1) / total;
        return std::exchange(m_percent, percent) != percent;
    }

private:
    size_t m_percent = 0;
};

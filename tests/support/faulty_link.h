#pragma once

#include <random>
#include <vector>

#include "engine/core/bytes.h"

namespace support {

/// One direction of a network that loses, doubles and reorders datagrams, each with the same chance.
class FaultyLink {
public:
    FaultyLink(double faultChance, unsigned seed) : m_fault(faultChance), m_random(seed) {}

    /// Takes one datagram, and answers those that arrive now.
    std::vector<engine::Bytes> Pass(engine::ByteView datagram) {
        if (m_fault(m_random)) return {};
        std::vector<engine::Bytes> arriving(m_fault(m_random) ? 2 : 1, {datagram.begin(), datagram.end()});
        if (m_fault(m_random)) {
            arriving.swap(m_overtaken);
        } else {
            arriving.insert(arriving.end(), m_overtaken.begin(), m_overtaken.end());
            m_overtaken.clear();
        }
        return arriving;
    }

private:
    std::bernoulli_distribution m_fault;
    std::mt19937 m_random;
    std::vector<engine::Bytes> m_overtaken;
};

}  // namespace support

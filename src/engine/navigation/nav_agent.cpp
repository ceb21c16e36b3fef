/*
 * Holds an agent's settings and orders, while the crowd does the moving. Enabling only lists the
 * agent with `Navigation`; `m_slot` is set when the crowd admits it during an update, and until
 * then the queries fall back on the transform or 0.
 */
#include "engine/navigation/nav_agent.h"

#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/navigation.h"

namespace engine {

void NavAgent::Describe(TypeBuilder<NavAgent>& type) {
    type.Base<Component>()
        .Field("radius", &NavAgent::m_radius)
        .Field("height", &NavAgent::m_height)
        .Field("speed", &NavAgent::m_speed)
        .Field("angularSpeed", &NavAgent::m_angularSpeed)
        .Field("acceleration", &NavAgent::m_acceleration)
        .Field("stoppingDistance", &NavAgent::m_stoppingDistance)
        .Field("avoidancePriority", &NavAgent::m_avoidancePriority)
        .Field("updatePosition", &NavAgent::m_updatePosition)
        .Check([](const NavAgent& agent) {
            // Put as a negation so that NaN is refused too.
            if (!(agent.m_radius > 0 && agent.m_height > 0))
                throw ArgumentError("radius and height must be above 0");
            if (std::min({agent.m_speed, agent.m_angularSpeed, agent.m_acceleration}) < 0) {
                throw ArgumentError("speeds and acceleration must not be negative");
            }
        });
}

// The crowd takes `m_velocity` as an order only while there is no destination, so that is dropped
// first. Height is ignored: (3, 5, 0) becomes (3, 0, 0).
void NavAgent::SetVelocity(const Vec3& velocity) {
    m_destination.reset();
    m_velocity = {velocity.x, 0, velocity.z};
}

Vec3 NavAgent::NextPosition() const {
    return m_slot ? Navigation::Current().m_crowd->PositionOf(*m_slot) : GetTransform().Position();
}

float NavAgent::RemainingDistance() const {
    // 0 also stands for having no destination or no slot yet.
    return m_slot && m_destination ? Navigation::Current().m_crowd->RemainingDistanceOf(*m_slot) : 0;
}

void NavAgent::WhenEnabled() {
    Navigation::Current().m_agents.Add(*this);
}

void NavAgent::WhenDisabled() {
    Navigation& navigation = Navigation::Current();
    navigation.m_agents.Remove(*this);
    if (m_slot) navigation.m_crowd->Remove(*this);
    // Without this, an agent enabled again would carry on with its old orders.
    SetVelocity({});
}

}  // namespace engine

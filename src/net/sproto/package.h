#pragma once

#include "net/sproto/sproto_type_base.h"

namespace SprotoType {

/// The header of an RPC packet. A request has a `type`, and a `session` if it wants a reply; a reply has only
/// the `session`.
class Package final : public SprotoTypeBase {
public:
    static constexpr int max_field_count = 2;

    Package() : SprotoTypeBase(max_field_count) {}
    explicit Package(engine::ByteView buffer) : Package() { init(buffer); }

    bool HasType() const { return has_field.has_field(kType); }
    int64_t type() const { return m_type; }
    void SetType(int64_t type);

    bool HasSession() const { return has_field.has_field(kSession); }
    int64_t session() const { return m_session; }
    void SetSession(int64_t session);

    using SprotoTypeBase::encode;
    int encode(SprotoStream& stream) override;
    void decode() override;
    int Tag() override { return -1; }
    std::string TypeName() const override { return "SprotoType.Package"; }

private:
    /// Each is its field's index and its tag.
    enum Field { kType, kSession };

    int64_t m_type = 0;
    int64_t m_session = 0;
};

}  // namespace SprotoType

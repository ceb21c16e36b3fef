/*
 * Gives each live object a slot through which handles find it. Construction takes a vacant slot or
 * adds one; retiring clears it, raises its generation and offers it for reuse, so older handles
 * stop matching.
 */
#include "engine/core/object.h"

#include <deque>
#include <vector>

#include "engine/core/errors.h"

namespace engine {
namespace {

struct SlotTable {
    // A deque that grows at its end leaves its elements in place, so pointers to slots stay valid.
    std::deque<detail::ObjectSlot> slots;
    std::vector<detail::ObjectSlot*> vacant;
};

/// Never destroyed, so that static objects and handles may end in any order.
SlotTable& Table() {
    static auto& table = *new SlotTable;
    return table;
}

}  // namespace

void detail::ThrowNullReference(bool wasSet) {
    throw NullReferenceError(wasSet ? "The object has been destroyed" : "The reference is empty");
}

Object::Object() {
    SlotTable& table = Table();
    if (table.vacant.empty()) {
        m_slot = &table.slots.emplace_back();
    } else {
        m_slot = table.vacant.back();
        table.vacant.pop_back();
    }
    m_slot->object = this;
}

Object::~Object() {
    Retire();
}

void Object::Retire() {
    // The destructor comes here again after an early retirement, and must not list the slot as
    // vacant twice.
    if (!m_slot) return;
    m_slot->object = nullptr;
    ++m_slot->generation;
    Table().vacant.push_back(m_slot);
    m_slot = nullptr;
}

size_t Object::LiveCount() {
    return Table().slots.size() - Table().vacant.size();
}

}  // namespace engine

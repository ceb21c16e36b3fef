#include "engine/script/interpreter/host_boxes.h"

namespace engine::detail {

HostBox* HostBoxes::Acquire(void* address, const BoundType& type, Tenure tenure) {
    const Key key{address, &type, tenure.guard};
    HostBox& box =
        m_boxes.try_emplace(key, HostBox{this, address, &type, {tenure.guard, nullptr}}).first->second;
    if (!box.tenure.owner) box.tenure.owner = std::move(tenure.owner);
    ++box.references;
    return &box;
}

void HostBoxes::Release(HostBox* box) {
    if (--box->references > 0) return;
    // The object's destructor may release other boxes, so it runs after the table has changed.
    const std::shared_ptr<void> owner = std::move(box->tenure.owner);
    box->home->m_boxes.erase({box->address, box->type, box->tenure.guard});
}

}  // namespace engine::detail

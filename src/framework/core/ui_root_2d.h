#pragma once

#include <array>
#include <functional>
#include <vector>

#include "framework/core/singleton.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace Zol {

/// The names are also those of the UI root's children.
enum class UILayer { LowLayer, MidLayer, HighLayer, HighestLayer };
void Describe(engine::EnumBuilder<UILayer>& type);

/// The component on the UI's root canvas. It knows the four layers, hands out drawing orders on them so that
/// later windows lie above earlier ones, and carries the last steps of start-up and the reload of content and
/// scripts.
class UIRoot2d : public SingletonComponentNoDestroy<UIRoot2d> {
public:
    static constexpr int M_LAYER_GAP = 1000;  ///< Between the bases of two layers.
    static constexpr int M_GAP = 50;          ///< Between two orders of a layer.

    static void Describe(engine::TypeBuilder<UIRoot2d>& type);

    /// Finds the layers, then starts the asset manager and the script assembly, whose own start-up runs
    /// inside.
    void InitUIRoot();
    /// Reads the content and the script assembly anew. That ends in a later frame, with `completeCb` if
    /// given.
    void Reload(std::function<void()> completeCb);

    /// Empty before `InitUIRoot`.
    const engine::Ref<engine::Canvas>& Canvas() const { return m_canvas; }
    /// Logs an error and answers none for a layer that is not there.
    engine::Ref<engine::Transform> GetLayerByIndex(int index) const;

    /// Starts keeping the orders in use on the four layers. Until then, and for a number that is no layer,
    /// each request logs an error and answers the layer's first order.
    void GenSortingOrderList();
    /// Takes the order above the layer's last. A mask's order lies just below that last one, and is not
    /// recorded.
    int GenerateSortingOrder(UILayer layerPriority, bool isMask);
    /// Generates an order, applies it to the object through its `CRendererOrder`, and answers it.
    int SetOrder(UILayer layerPriority, engine::SceneObject& uiObj, bool isMask);
    /// Only giving back a layer's last order makes it available again.
    void RemoveSortingOrder(UILayer layerPriority, int sortingOrder);

    engine::Ref<engine::Camera> uiCam;

private:
    static constexpr size_t kLayerCount = 4;

    /// The layer's orders in use; or null, after an error line.
    std::vector<int>* FindOrders(UILayer layer);

    engine::Ref<engine::Canvas> m_canvas;
    std::array<engine::Ref<engine::Transform>, kLayerCount> m_layers;
    std::array<std::vector<int>, kLayerCount> m_orders;
    bool m_hasInit = false;
};

}  // namespace Zol

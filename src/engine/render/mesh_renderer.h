#pragma once

#include "engine/render/renderer.h"

namespace engine {

class Mesh;

/// Gives its object a shape.
class MeshFilter : public Component {
public:
    static void Describe(TypeBuilder<MeshFilter>& type);

    /// The mesh, first replaced by a copy that is this filter's alone, so that changing it changes no other
    /// object. Throws `InvalidOperationError` without a mesh.
    Mesh& OwnMesh();

    Shared<Mesh> mesh;

private:
    std::weak_ptr<Mesh> m_own;
};

/// Draws the mesh of its object's `MeshFilter`.
class MeshRenderer : public Renderer {
private:
    bool Submit(const Camera& camera, DrawList& list) override;
};

/// Draws the meshes of its object and of all active objects below it, so that a figure of many moving parts
/// has one material and one tint. An object with a renderer of its own is left out, with all below it.
class ModelRenderer : public Renderer {
private:
    bool Submit(const Camera& camera, DrawList& list) override;
};

}  // namespace engine

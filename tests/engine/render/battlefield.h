/*
 * Builds one fixed, crowded scene from fixture files, so that tests of rendering cost have the
 * same load each time.
 */
#pragma once

#include "engine/core/resource.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "support/scratch_folder.h"

namespace support {

/// Loads a meadow with 40 trees and 50 soldiers of seven parts each, nearly all of it in view.
inline void LoadBattlefield() {
    using namespace engine;
    FolderResolver fixtures({SourceFolder() / "tests/engine/render/fixtures"});
    World::Current().Get<SceneManager>().Load(*fixtures.Find<SceneFile>("meadow.scene.json"));
    for (int i = 0; i < 50; ++i) {
        SceneObject& soldier = Instantiate(fixtures.Find<Template>("soldier.template.json"));
        // Five abreast and ten deep, 1.3 apart: soldier 27 has rank (2, 5) and stands at (0, 0,
        // 3.9). The first 25, the front five rows by z, get the blue tint.
        const glm::ivec2 rank(i % 5, i / 5);
        soldier.GetTransform().SetPosition(Vec3(rank.x - 2, 0, rank.y - 2) * 1.3f);
        soldier.GetComponent<Renderer>()->tint = i < 25 ? Color{0.6f, 0.8f, 1} : Color{1, 0.5f, 0.5f};
    }
    for (int i = 0; i < 40; ++i) {
        SceneObject& tree = SceneObject::Create("Tree");
        // Odd trees stand on the right and even ones on the left, four to a row: tree 6 is at x =
        // -7, z = 1.
        const glm::ivec2 row(i % 2 ? 1 : -1, i / 4);
        tree.GetTransform().SetPosition(Vec3(row.x * (i % 4 < 2 ? 5 : 7), 0, row.y * 2 - 1));
        tree.AddComponent<MeshFilter>().mesh = fixtures.Find<Mesh>("props.model.json#tree");
        tree.AddComponent<MeshRenderer>();
    }
}

}  // namespace support

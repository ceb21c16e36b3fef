#pragma once

#include <string_view>

#include "engine/core/bytes.h"

/// Each target hands bytes to one reader. It catches only the failure that the reader promises for bad input:
/// any other exception is a finding, like a crash, a hang or a broken `Require`.
namespace fuzz {

void Markup(engine::ByteView input);
void RichText(engine::ByteView input);
void Url(engine::ByteView input);
void JsonDocument(engine::ByteView input);

void Frames(engine::ByteView input);
void Kcp(engine::ByteView input);
void Unpacking(engine::ByteView input);
void Message(engine::ByteView input);

void Table(engine::ByteView input);
void AssetManifest(engine::ByteView input);
void BundleManifest(engine::ByteView input);
void UpdateManifest(engine::ByteView input);
void PartialFile(engine::ByteView input);
void Bundle(engine::ByteView input);
void ScriptImage(engine::ByteView input);
void Preferences(engine::ByteView input);

void Scene(engine::ByteView input);
void Template(engine::ByteView input);
void Model(engine::ByteView input);
void Animations(engine::ByteView input);

/// Ends the process, which makes the input a finding, unless `promise` holds.
void Require(bool holds, std::string_view promise);

/// Runs `read`, and answers false when it refuses its input with a `Refusal`.
template <class Refusal, class Read>
bool Accepts(Read read) {
    try {
        read();
        return true;
    } catch (const Refusal&) {
        return false;
    }
}

}  // namespace fuzz

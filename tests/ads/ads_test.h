/*
 * Gives the advertising tests a fresh hub built from its template and a record of what the code
 * logs. The constructor registers the types and redirects the log into m_lines, and then Reset()
 * builds the hub. Tests act on the hub and read the outcome through TakeLog() or TakeRecords(),
 * which share and empty the same lines, so what one has taken the other no longer sees.
 */
#pragma once

#include "ads/ad/ad_manager.h"
#include "ads/placeholder/placeholder_ads.h"
#include "ads/placeholder/placeholder_card.h"
#include "ads/register_types.h"
#include "ads/sdk_center.h"
#include "engine/core/json.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/render/font.h"
#include "engine/render/register_types.h"
#include "engine/scene/template.h"
#include "engine/ui/register_types.h"
#include "framework/core/log.h"
#include "framework/core/runloop.h"
#include "support/world_test.h"

/// The game's own hub, on a phone that is online.
class AdsTest : public support::WorldTest {
protected:
    using Lines = std::vector<std::string>;

    AdsTest() {
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        RegisterAdsTypes();
        engine::Font::SetDefault(resolver.Find<engine::Font>("fonts/default.font.json"));
        Zol::Runloop::Instance();
        // Only the first part of each log call is kept.
        Log::DAX.write = [this](std::span<const std::string> parts) { m_lines.push_back(parts[0]); };
        Reset();
    }

    // Can be called again within a test: it undoes changes to the profile, the network and the
    // hub. The lines are cleared last, so that nothing logged while the hub is built counts.
    void Reset() {
        engine::Application::SetProfile(engine::Profile::Phone);
        engine::Device::SimulateReachability(engine::NetworkReachability::ViaLocalNetwork);
        engine::DestroyNow(hub);
        hub = engine::Instantiate(resolver.Find<engine::Template>("templates/ads/sdk_center.template.json"));
        m_lines.clear();
    }

    AdSdk& Sdk() const { return *hub->GetComponent<AdSdk>(); }
    PlaceholderCard& Card() const { return *hub->GetComponentInChildren<PlaceholderCard>(true); }
    Lines TakeLog() { return std::exchange(m_lines, {}); }

    /// The records that were logged, each as its values up to the device's fields.
    Lines TakeRecords() {
        constexpr std::string_view kLead = "======Analysis   ";
        Lines records;
        for (const std::string& line : TakeLog()) {
            if (!line.starts_with(kLead)) continue;
            std::string& record = records.emplace_back();
            const engine::Json fields = engine::Json::Parse(line.substr(kLead.size()));
            for (const auto& [key, value] : fields.AsObject()) {
                // The device's fields start here, so a login record comes out as "1005 1000", its
                // action and module.
                if (key == "udid") break;
                record += (record.empty() ? "" : " ") + value.AsText();
            }
        }
        return records;
    }

    engine::Ref<engine::SceneObject> hub;

private:
    Lines m_lines;
};

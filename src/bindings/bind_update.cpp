/*
 * Lets scripts drive the resource update and the release of files. BindCentre exposes the update
 * centre with the data entity it works with, and BindRelease exposes the release component and the
 * manifest. Scripts reach the centre through its static Instance property, call its steps as
 * methods, and unpack generic event arguments with the static helpers Of and IsFraction.
 */
#include "assets/update/update_center.h"
#include "bindings/areas.h"

using namespace engine;

namespace {

void BindCentre(ScriptApi& api) {
    // The lambda for error returns a copy of the member. Of turns a generic Value into the entity,
    // so a script can read an event argument whose type is not declared.
    api.ValueClass<UpdateDataEntity>("UpdateDataEntity")
        .Property("data", &UpdateDataEntity::data)
        .Property("error", [](const UpdateDataEntity& self) { return self.error; })
        .Statics()
        .Function("Of(argument)", [](const Value& argument) { return argument.As<UpdateDataEntity>(); });
    // No constructor is bound, so a script starts from Instance. Scripts should ask IsFraction
    // before reading an argument as a float: it is true for 0.5 held as a float and false for the
    // integer 1.
    api.Class<UpdateCenter>("UpdateCenter")
        .Method("InitUpdateCheckData(url)", &UpdateCenter::InitUpdateCheckData)
        .Method("StartCheckUpdate", &UpdateCenter::StartCheckUpdate)
        .Method("DownloadMeta", &UpdateCenter::DownloadMeta)
        .Method("StartNextDownload", &UpdateCenter::StartNextDownload)
        .Method("Retry", &UpdateCenter::Retry)
        .Method("GetBaseMetaPath", &UpdateCenter::GetBaseMetaPath)
        .Property("Refusal", &UpdateCenter::Refusal)
        .Method("InitResManifest(packagedFolder)", &UpdateCenter::InitResManifest)
        .Statics()
        .Property("Instance", &UpdateCenter::Instance)
        // "keepDownload" also carries the integer 1, for a file that was there already.
        .Function("IsFraction(argument)", [](const Value& argument) { return argument.Is<float>(); })
        .Function("DestroyInstance", &UpdateCenter::DestroyInstance);
}

void BindRelease(ScriptApi& api) {
    // A callback with two integers, registered before the component that has delegate fields.
    api.Callback<void(int, int)>("CountAction");
    api.Class<ResRelease, Component>("ResRelease")
        .Field("progressDelegate", &ResRelease::progressDelegate)
        .Field("finishDelegate", &ResRelease::finishDelegate)
        .Method("InitFileReleasePath(path)", &ResRelease::InitFileReleasePath)
        .Method("InitFileMD5(path)", &ResRelease::InitFileMD5)
        .Method("StartRelease", &ResRelease::StartRelease);
    // Scripts can create a manifest themselves. It is made as a shared_ptr, so its lifetime is
    // shared by whoever holds it. Only the version code is bound with a setter.
    api.Class<ResManifest>("ResManifest")
        .Constructor([] { return std::make_shared<ResManifest>(); })
        .Method("Parse(path)", &ResManifest::Parse)
        .Property("AppVersionCode", &ResManifest::AppVersionCode, &ResManifest::SetAppVersionCode);
}

}  // namespace

void BindUpdate(ScriptApi& api) {
    BindCentre(api);
    BindRelease(api);
}

#include "framework/core/event_buses.h"

namespace {

std::string_view NameOf(FXEventManager::FXEvtEnum evtId) {
    switch (evtId) {
        case FXEventManager::FXEvtEnum::kSpawn: return "kSpawn";
        case FXEventManager::FXEvtEnum::kDestroy: return "kDestroy";
        default: return "kNone";
    }
}

}  // namespace

bool Zol::CrossCtxEvtManager::AddNoArgEvtListener(std::string_view evtId, const EvtCallback& callback) {
    return AddEventCallback(evtId, callback);
}

bool Zol::CrossCtxEvtManager::RemoveNoArgEvtListener(std::string_view evtId, const EvtCallback& callback) {
    return RemoveEvent(evtId, callback);
}

bool Zol::CrossCtxEvtManager::PubNoArgEvt(std::string_view evtId) {
    return TriggerEvent(evtId);
}

bool Zol::CrossCtxEvtManager::AddEvtListener(std::string_view evtId, const ObjEvtCallback& callback) {
    return AddEventCallback(evtId, callback);
}

bool Zol::CrossCtxEvtManager::RemoveEvtListener(std::string_view evtId, const ObjEvtCallback& callback) {
    return RemoveEvent(evtId, callback);
}

bool Zol::CrossCtxEvtManager::PubEvt(std::string_view evtId, const engine::Value& ctx) {
    return TriggerEvent(evtId, ctx);
}

bool Zol::MainCtxEvtManager::AddEvtListener(std::string_view evtId, const EvtCallback& callback) {
    return AddEventCallback(evtId, callback);
}

bool Zol::MainCtxEvtManager::RemoveEvtListener(std::string_view evtId, const EvtCallback& callback) {
    return RemoveEvent(evtId, callback);
}

bool Zol::MainCtxEvtManager::PubEvt(std::string_view evtId) {
    return TriggerEvent(evtId);
}

bool Zol::MainCtxEvtManager::AddEvtListener(std::string_view evtId, const ObjEvtCallback& callback) {
    return AddEventCallback(evtId, callback);
}

bool Zol::MainCtxEvtManager::RemoveEvtListener(std::string_view evtId, const ObjEvtCallback& callback) {
    return RemoveEvent(evtId, callback);
}

bool Zol::MainCtxEvtManager::PubEvt(std::string_view evtId, const engine::Value& ctx) {
    return TriggerEvent(evtId, ctx);
}

bool GameCtxEvtManager::AddEvtListener(std::string_view evtId, const Zol::EvtCallback& cb) {
    return AddEventCallback(evtId, cb);
}

bool GameCtxEvtManager::RemoveEvtListener(std::string_view evtId, const Zol::EvtCallback& cb) {
    return RemoveEvent(evtId, cb);
}

bool GameCtxEvtManager::DispatchEvt(std::string_view evtId) {
    return TriggerEvent(evtId);
}

bool GameCtxEvtManager::AddEvtListener(std::string_view evtId, const Zol::ObjEvtCallback& callback) {
    return AddEventCallback(evtId, callback);
}

bool GameCtxEvtManager::RemoveEvtListener(std::string_view evtId, const Zol::ObjEvtCallback& callback) {
    return RemoveEvent(evtId, callback);
}

bool GameCtxEvtManager::PubEvt(std::string_view evtId, const engine::Value& ctx) {
    return TriggerEvent(evtId, ctx);
}

bool FXEventManager::AddEvtListener(FXEvtEnum evtId, const Zol::ObjEvtCallback& callback) {
    return AddEventCallback(NameOf(evtId), callback);
}

bool FXEventManager::RemoveEvtListener(FXEvtEnum evtId, const Zol::ObjEvtCallback& callback) {
    return RemoveEvent(NameOf(evtId), callback);
}

bool FXEventManager::DispatchEvt(FXEvtEnum evtId, const engine::Value& args) {
    return TriggerEvent(NameOf(evtId), args);
}

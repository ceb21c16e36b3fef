#pragma once

#include "framework/core/base_evt_manager.h"
#include "framework/core/event_ids.h"

namespace Zol {

/// The bus that the host shares with the scripts.
class CrossCtxEvtManager : public BaseEvtManager<CrossCtxEvtManager> {
public:
    static bool AddNoArgEvtListener(std::string_view evtId, const EvtCallback& callback);
    static bool RemoveNoArgEvtListener(std::string_view evtId, const EvtCallback& callback);
    static bool PubNoArgEvt(std::string_view evtId);

    static bool AddEvtListener(std::string_view evtId, const ObjEvtCallback& callback);
    static bool RemoveEvtListener(std::string_view evtId, const ObjEvtCallback& callback);
    static bool PubEvt(std::string_view evtId, const engine::Value& ctx);
};

/// The bus of the host alone.
class MainCtxEvtManager : public BaseEvtManager<MainCtxEvtManager> {
public:
    static bool AddEvtListener(std::string_view evtId, const EvtCallback& callback);
    static bool RemoveEvtListener(std::string_view evtId, const EvtCallback& callback);
    static bool PubEvt(std::string_view evtId);

    static bool AddEvtListener(std::string_view evtId, const ObjEvtCallback& callback);
    static bool RemoveEvtListener(std::string_view evtId, const ObjEvtCallback& callback);
    static bool PubEvt(std::string_view evtId, const engine::Value& ctx);
};

}  // namespace Zol

/// The bus of the scripts alone.
class GameCtxEvtManager : public Zol::BaseEvtManager<GameCtxEvtManager> {
public:
    static bool AddEvtListener(std::string_view evtId, const Zol::EvtCallback& cb);
    static bool RemoveEvtListener(std::string_view evtId, const Zol::EvtCallback& cb);
    static bool DispatchEvt(std::string_view evtId);

    static bool AddEvtListener(std::string_view evtId, const Zol::ObjEvtCallback& callback);
    static bool RemoveEvtListener(std::string_view evtId, const Zol::ObjEvtCallback& callback);
    static bool PubEvt(std::string_view evtId, const engine::Value& ctx);
};

/// The bus of effects. Its ids are the names of the enumeration's members.
class FXEventManager : public Zol::BaseEvtManager<FXEventManager> {
public:
    enum class FXEvtEnum { kNone, kSpawn, kDestroy };

    static bool AddEvtListener(FXEvtEnum evtId, const Zol::ObjEvtCallback& callback);
    static bool RemoveEvtListener(FXEvtEnum evtId, const Zol::ObjEvtCallback& callback);
    static bool DispatchEvt(FXEvtEnum evtId, const engine::Value& args);
};

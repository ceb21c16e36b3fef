#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/delegate.h"
#include "framework/core/error.h"
#include "framework/data/ordered_map.h"

class HttpRequest;

/// The short way to an HTTP exchange. It has one callback, which each start replaces, also for exchanges
/// already under way. Those go on, and call back, after it is gone. Main thread only.
class HttpDefaultRequest {
public:
    using Callback =
        engine::Delegate<void(const std::optional<std::string>& data, const std::optional<Error>& error)>;

    void StartGet(const std::string& url, Callback callback);
    /// Posts the fields in the URL's query, without a body.
    void StartPost(const std::string& url, const TextMap& fields, Callback callback);
    /// Posts the fields as a JSON object.
    void StartPostJson(const std::string& url, const TextMap& fields, Callback callback);

    static bool NetWrokOpen() { return false; }

private:
    void Start(HttpRequest request, Callback callback);

    /// Owned by the exchanges under way: a script's callback, kept for longer, would keep its domain alive.
    std::weak_ptr<Callback> m_handler;
};

/// The map as the text of a JSON object.
std::string ToJsonText(const TextMap& fields);

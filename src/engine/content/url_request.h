#pragma once

#include <future>
#include <string>

#include "engine/core/bytes.h"
#include "engine/core/time.h"

namespace engine {

/// The read of a "file://" URL, or of a path inside the package, in the background. Like a `BundleRequest`,
/// it is done in the next frame however fast the disk is.
class UrlRequest {
public:
    static constexpr const char* kFileScheme = "file://";

    /// The answer: an error text, or else the file.
    struct Response {
        std::string error;
        Bytes bytes;
    };

    /// The path in the URL is taken as it stands, without percent decoding.
    explicit UrlRequest(std::string url);

    bool IsDone() const { return Time::FrameCount() != m_startFrame; }
    /// Waits for the read. Call it once.
    Response Take() { return m_response.get(); }

private:
    std::future<Response> m_response;
    int64_t m_startFrame = Time::FrameCount();
};

}  // namespace engine

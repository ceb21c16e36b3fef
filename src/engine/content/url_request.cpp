/*
 * Reads a URL on a background thread and hands back the bytes, or the text of the engine exception
 * that stopped it.
 */
#include "engine/content/url_request.h"

#include "engine/content/package_reader.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"

namespace engine {
namespace {

UrlRequest::Response Fetch(const std::string& url) {
    constexpr std::string_view kScheme = UrlRequest::kFileScheme;
    try {
        if (PackageReader::IsPackagePath(url)) return {.bytes = PackageReader::ReadFile(url)};
        if (url.starts_with(kScheme)) return {.bytes = ReadFile(url.substr(kScheme.size()))};
        return {.error = "Not a file URL: " + url};
    } catch (const Exception& failure) {
        return {.error = failure.what()};
    }
}

}  // namespace

// A future from `std::async` waits in its destructor, so dropping an unfinished request blocks
// until the read ends.
UrlRequest::UrlRequest(std::string url) : m_response(std::async(std::launch::async, Fetch, std::move(url))) {}

}  // namespace engine

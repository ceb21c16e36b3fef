/*
 * Builds the final URL from the base URL and the parameters, and steps through the candidate
 * hosts. The final URL is cached: changing the base or adding a parameter drops it, and the next
 * `GetFinalURL` builds it again. A candidate URL is a copy of it with another host.
 */
#include "framework/http/http_request.h"

#include <sstream>

#include <fmt/core.h>

namespace {

bool IsUnreserved(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
           (letter >= '0' && letter <= '9') ||
           std::string_view("-._~").find(letter) != std::string_view::npos;
}

std::string PercentEncoded(std::string_view text) {
    std::string encoded;
    for (const char letter : text) {
        if (IsUnreserved(letter)) {
            encoded += letter;
        } else {
            // Without the cast, a byte above 0x7F would be negative where `char` is signed and be
            // written with a minus sign.
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(letter));
        }
    }
    return encoded;
}

std::string WithQuery(std::string url, const std::string& query) {
    if (query.empty()) return url;
    // Nothing behind a "#" is sent.
    const size_t end = std::min(url.find('#'), url.size());
    // Adding y=2 to /a?x=1#top gives /a?x=1&y=2#top. A question mark behind the "#" does not count
    // as the start of a query.
    return url.insert(end, (url.find('?') < end ? '&' : '?') + query);
}

}  // namespace

void HttpRequest::SetUrl(std::string url) {
    m_baseUrl = std::move(url);
    m_finalURL.reset();
}

void HttpRequest::AddParam(std::string key, std::string value) {
    m_mapParams.Add(std::move(key), std::move(value));
    m_finalURL.reset();
}

const HttpURL& HttpRequest::GetFinalURL() {
    if (!m_finalURL) m_finalURL.emplace(WithQuery(m_baseUrl, ToParamsUrl()));
    return *m_finalURL;
}

std::string HttpRequest::ToParamsUrl() const {
    std::string query;
    for (const auto& [key, value] : m_mapParams) {
        query += (query.empty() ? "" : "&") + PercentEncoded(key) + '=' + PercentEncoded(value);
    }
    return query;
}

void HttpRequest::SetCandidateHosts(std::string hosts) {
    m_candidateHosts = std::move(hosts);
    m_candidateHostArray.clear();
    m_nextCandidateHostIndex = 0;
    std::istringstream list(m_candidateHosts);
    for (std::string host; std::getline(list, host, '#');) {
        // Doubled or trailing separators leave empty pieces, which are no hosts.
        if (!host.empty()) m_candidateHostArray.push_back(host);
    }
}

void HttpRequest::MoveNextCandidateHost() {
    // Reset before the test, so that running out of hosts leaves no candidate and the retries end.
    m_curCandidateURL.reset();
    if (m_nextCandidateHostIndex == m_candidateHostArray.size()) return;
    m_curCandidateURL.emplace(GetFinalURL())
        .ReplaceHostWithPort(m_candidateHostArray[m_nextCandidateHostIndex++]);
}

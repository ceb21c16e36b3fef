#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/data/ordered_map.h"
#include "framework/http/http_url.h"

/// What to ask of a server, and of which others when it cannot be reached.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) { SetUrl(std::move(url)); }

    void SetUrl(std::string url);
    /// The URL as it was set, without the parameters.
    const std::string& GetURL() const { return m_baseUrl; }
    /// Throws `ArgumentError` for a key that was added before.
    void AddParam(std::string key, std::string value);
    /// The URL with the parameters in its query, in the order in which they were added.
    const HttpURL& GetFinalURL();
    std::string ToParamsUrl() const;

    /// Seconds that connecting, and each silence of the server, may take.
    int Timeout() const { return m_timeout; }
    void SetTimeout(int seconds) { m_timeout = seconds; }
    const std::string& HttpMethod() const { return m_httpMethod; }
    void SetGetMethod() { m_httpMethod = "GET"; }
    void SetPostMethod() { m_httpMethod = "POST"; }
    /// A request with a body is always posted.
    const std::optional<std::string>& HttpBody() const { return m_httpBody; }
    void SetHttpBody(std::optional<std::string> body) { m_httpBody = std::move(body); }

    /// Refuses, as an unsupported URL, one that others could change on its way (see
    /// `HttpTransport::IsSecure`), and follows redirects to https only. Meant for what carries code.
    bool IsSecureOnly() const { return m_secureOnly; }
    void SetSecureOnly(bool secureOnly) { m_secureOnly = secureOnly; }

    /// Each a "host" or "host:port", separated by "#".
    const std::string& CandidateHosts() const { return m_candidateHosts; }
    void SetCandidateHosts(std::string hosts);
    /// Makes the final URL on the next candidate host the candidate URL; none once all were used.
    void MoveNextCandidateHost();
    const std::optional<HttpURL>& CurCandidateURL() const { return m_curCandidateURL; }

private:
    std::string m_baseUrl;
    std::optional<HttpURL> m_finalURL;  ///< None while it must be built again.
    int m_timeout = 1;
    std::string m_httpMethod = "GET";
    std::optional<std::string> m_httpBody;
    bool m_secureOnly = false;
    TextMap m_mapParams;
    std::string m_candidateHosts;
    std::vector<std::string> m_candidateHostArray;
    size_t m_nextCandidateHostIndex = 0;
    std::optional<HttpURL> m_curCandidateURL;
};

/*
 * Carries one HTTP request through a libcurl easy handle and reports it to a receiver. The
 * constructor sets the options, Begin hands the handle to a multi handle, and from then on
 * libcurl's callbacks drive the object: header lines fill m_response, body bytes go through
 * Deliver, and End makes the closing call. A failure found in Deliver is kept in m_failure and
 * takes precedence over the result code that libcurl reports afterwards. Signs of activity move
 * m_lastSign forward, from which the deadline is computed.
 */
#include "engine/net/http_transfer.h"

#include <algorithm>
#include <new>

#include <fmt/core.h>

namespace engine {
namespace {

constexpr long kReadSize = 8192;
constexpr long kMaxRedirects = 20;

HttpFailureKind KindOf(CURLcode result) {
    switch (result) {
        case CURLE_COULDNT_RESOLVE_HOST: return HttpFailureKind::kNameResolution;
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpFailureKind::kProxyNameResolution;
        case CURLE_COULDNT_CONNECT: return HttpFailureKind::kConnect;
        case CURLE_RECV_ERROR: return HttpFailureKind::kReceive;
        case CURLE_SEND_ERROR: return HttpFailureKind::kSend;
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2_STREAM: return HttpFailureKind::kConnectionClosed;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE: return HttpFailureKind::kTrust;
        case CURLE_SSL_CONNECT_ERROR: return HttpFailureKind::kSecureChannel;
        // The request's own URL was checked beforehand, so a bad one came with a redirect.
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2: return HttpFailureKind::kServerProtocolViolation;
        case CURLE_OPERATION_TIMEDOUT: return HttpFailureKind::kTimeout;
        default: return HttpFailureKind::kUnknown;
    }
}

// For text of blanks alone the prefix removal leaves nothing; find_last_not_of then returns npos,
// which wraps to 0 when 1 is added, so the result is empty.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// "HTTP/1.1 404 Not Found" gives "404 Not Found", and a second pass gives "Not Found". Text
// without a space gives an empty view.
std::string_view AfterFirstWord(std::string_view text) {
    return Trim(text.substr(std::min(text.find(' '), text.size())));
}

HttpTransfer& TransferOf(void* pointer) {
    return *static_cast<HttpTransfer*>(pointer);
}

}  // namespace

HttpTransfer::HttpTransfer(HttpWebRequest request, std::unique_ptr<HttpReceiver> receiver,
                           const std::string& trustedCertificates)
    : m_request(std::move(request)), m_receiver(std::move(receiver)) {
    if (!m_easy) throw std::bad_alloc();
    SetConnectionOptions(trustedCertificates);
    SetRequestOptions();
    SetCallbacks();
}

// The multi handle must let go of the easy handle before that is cleaned up. Members are destroyed
// in reverse order, so m_easy goes before the header list, error buffer and request body it points
// to.
HttpTransfer::~HttpTransfer() {
    if (m_multi) curl_multi_remove_handle(m_multi, Handle());
}

void HttpTransfer::SetConnectionOptions(const std::string& trustedCertificates) {
    curl_easy_setopt(Handle(), CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect outside this list ends the transfer with CURLE_UNSUPPORTED_PROTOCOL, which End
    // passes to RefusedRedirect.
    curl_easy_setopt(Handle(), CURLOPT_REDIR_PROTOCOLS_STR, IsHttpsOnly() ? "https" : "http,https");
    curl_easy_setopt(Handle(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(Handle(), CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(Handle(), CURLOPT_BUFFERSIZE, kReadSize);
    curl_easy_setopt(Handle(), CURLOPT_NOSIGNAL, 1L);
    // Otherwise giving up on an exchange would wait for its name lookup.
    curl_easy_setopt(Handle(), CURLOPT_QUICK_EXIT, 1L);
    if (!trustedCertificates.empty()) curl_easy_setopt(Handle(), CURLOPT_CAINFO, trustedCertificates.c_str());
}

bool HttpTransfer::IsHttpsOnly() const {
    return curl_strnequal(m_request.url.c_str(), "https:", 6) || m_request.httpsRedirectsOnly;
}

void HttpTransfer::SetRequestOptions() {
    curl_easy_setopt(Handle(), CURLOPT_URL, m_request.url.c_str());
    if (m_request.rangeFrom) {
        // libcurl copies string options, so the temporary may go at once. An offset of 500 gives
        // "500-".
        curl_easy_setopt(Handle(), CURLOPT_RANGE, fmt::format("{}-", *m_request.rangeFrom).c_str());
    }
    if (m_request.method != "POST") return;

    const std::string_view body = m_request.body ? std::string_view(*m_request.body) : "";
    curl_easy_setopt(Handle(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // Unlike other strings the body is not copied, so it must stay in m_request until the transfer
    // is over. The size is set separately, so zero bytes in the body do not cut it short.
    curl_easy_setopt(Handle(), CURLOPT_POSTFIELDS, body.data());
    // A header without a value removes the one that libcurl would add.
    m_headers.reset(curl_slist_append(nullptr, "Expect:"));
    curl_slist_append(m_headers.get(), m_request.body ? "Content-Type: application/json" : "Content-Type:");
    // libcurl keeps only a pointer to the list, so m_headers must own it as long as the handle
    // lives.
    curl_easy_setopt(Handle(), CURLOPT_HTTPHEADER, m_headers.get());
}

// Captureless lambdas convert to the plain function pointers that libcurl calls, and each gets the
// object back through its data pointer. The object must therefore keep its address once this has
// run.
void HttpTransfer::SetCallbacks() {
    const curl_prereq_callback onConnected = [](void* self, char*, char*, int, int) {
        TransferOf(self).NoteSignOfLife();
        return CURL_PREREQFUNC_OK;
    };
    const curl_xferinfo_callback onProgress = [](void* self, curl_off_t, curl_off_t, curl_off_t,
                                                 curl_off_t sent) {
        // libcurl calls this even when nothing moves, so only a changed upload count is a sign of
        // life.
        if (std::exchange(TransferOf(self).m_uploaded, sent) != sent) TransferOf(self).NoteSignOfLife();
        return 0;
    };
    const curl_write_callback onHeader = [](char* line, size_t, size_t size, void* self) {
        TransferOf(self).TakeHeaderLine(Trim({line, size}));
        return size;
    };
    const curl_write_callback onBody = [](char* bytes, size_t, size_t size, void* self) -> size_t {
        // The error value makes libcurl abort the transfer; End then reports the failure that
        // Deliver stored.
        return TransferOf(self).Deliver({reinterpret_cast<uint8_t*>(bytes), size}) ? size
                                                                                   : CURL_WRITEFUNC_ERROR;
    };
    curl_easy_setopt(Handle(), CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(Handle(), CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(Handle(), CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(Handle(), CURLOPT_WRITEFUNCTION, onBody);
    for (CURLoption data :
         {CURLOPT_PREREQDATA, CURLOPT_XFERINFODATA, CURLOPT_HEADERDATA, CURLOPT_WRITEDATA}) {
        curl_easy_setopt(Handle(), data, static_cast<void*>(this));
    }
    // libcurl calls the progress function only while this option is off.
    curl_easy_setopt(Handle(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(Handle(), CURLOPT_ERRORBUFFER, m_errorText);
}

void HttpTransfer::Begin(CURLM* multi) {
    m_multi = multi;
    curl_multi_add_handle(multi, Handle());
    // Starts the first silence. Until then m_lastSign is the clock's epoch, and the deadline would
    // count from there.
    NoteSignOfLife();
}

void HttpTransfer::TakeHeaderLine(std::string_view line) {
    NoteSignOfLife();
    if (line.starts_with("HTTP/")) {
        // Each status line starts a new response and drops the headers of the one before, so those
        // of a redirect do not mix with those of its target.
        m_response = {.statusDescription = std::string(AfterFirstWord(AfterFirstWord(line)))};
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        m_response.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }
}

bool HttpTransfer::Deliver(std::span<const uint8_t> bytes) {
    try {
        // The head waits for the first body bytes, when libcurl has moved past any redirects it
        // follows.
        if (!std::exchange(m_headDelivered, true)) {
            long status = 0;
            curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
            m_response.status = static_cast<int>(status);
            m_receiver->OnResponse(m_response);
        }
        if (!m_response.IsSuccess()) {
            m_failure = {
                HttpFailureKind::kProtocolError,
                fmt::format("The server answered {} {}", m_response.status, m_response.statusDescription),
                m_response.status};
            return false;
        }
        // One call may bring more than the receiver accepts: 20000 bytes go on as 8192, 8192 and
        // 3616.
        for (size_t done = 0; done < bytes.size(); done += HttpReceiver::kMaxRead) {
            m_receiver->OnData(bytes.subspan(done, std::min(HttpReceiver::kMaxRead, bytes.size() - done)));
        }
    } catch (const std::exception& error) {
        // An exception must not unwind through libcurl's C code, so it is turned into a failure
        // here.
        m_failure = {HttpFailureKind::kCanceled, error.what()};
    }
    NoteSignOfLife();
    return !m_failure;
}

void HttpTransfer::End(CURLcode result) {
    if (result == CURLE_OK) {
        // A response without a body has not reached Deliver yet, so its head, or the protocol
        // error for its status, is still due. After a delivered body this call adds nothing.
        Deliver({});
    } else if (!m_failure) {
        if (result == CURLE_UNSUPPORTED_PROTOCOL) m_failure = RefusedRedirect();
        if (!m_failure) m_failure = {KindOf(result), *m_errorText ? m_errorText : curl_easy_strerror(result)};
    }
    m_receiver->OnEnd(std::move(m_failure));
}

std::optional<HttpFailure> HttpTransfer::RefusedRedirect() const {
    // That is where the redirect led.
    const char* to = nullptr;
    curl_easy_getinfo(Handle(), CURLINFO_EFFECTIVE_URL, &to);
    // When http is allowed too, the refused scheme was some other one, and End falls back to the
    // kind that KindOf gives.
    if (!IsHttpsOnly() || !to || m_request.url == to) return std::nullopt;
    return HttpFailure{HttpFailureKind::kRefusedRedirect,
                       fmt::format("{} redirects to {}, which is not https", m_request.url, to)};
}

}  // namespace engine

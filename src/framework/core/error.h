#pragma once

#include <string>

/// Why a job failed. A finish callback receives one in a `std::optional`, which is empty on success.
struct Error {
    int Domain = 0;
    int Code = 0;
    int NativeCode = 0;  ///< The platform's own kind of failure.
    std::string Description;

    bool operator==(const Error&) const = default;
};

/// An HTTP error status is reported with that status as its code instead.
struct ErrorCode {
    /// A job on files failed; the description says how.
    static constexpr int FileJob = -1;

    static constexpr int HttpBadUrl = -1000;
    static constexpr int HttpTimeout = -1001;
    static constexpr int HttpUnsupportURL = -1002;
    static constexpr int HttpCannotFindHost = -1003;
    static constexpr int HttpCannotConnectToHost = -1004;
    static constexpr int HttpNetworkConnectionLost = -1005;
    static constexpr int HttpDNSLookupFailed = -1006;
    static constexpr int HttpCannotParseResponse = -1017;
    static constexpr int HttpSecureConnectionFailed = -1200;
    static constexpr int HttpServerCertificateUntrusted = -1202;
    static constexpr int HttpOtherError = -1999;
};

struct ErrorDomain {
    static constexpr int Http = -1000;
    static constexpr int Unzip = -2000;
    static constexpr int Update = -3000;
    static constexpr int RPC = -4000;
    static constexpr int SDK = -5000;
};

/*
 * Covers HTTP from the parsing of URLs up to whole exchanges with a LoopbackServer on this
 * machine, and then the watch for changes of the network. In the Http fixture a request goes to
 * HttpDataTask through Start, its answer is stored by the Collector, and Fetch steps the world
 * until that has happened. Routes have to be set before the request that needs them. What the
 * server lists in Requests shows whether a request was really sent, which the tests of refusals
 * depend on.
 */
#include "engine/net/http_transport.h"
#include "framework/core/app_initer.h"
#include "framework/core/runloop.h"
#include "framework/http/http_data_task.h"
#include "framework/http/http_default_request.h"
#include "framework/http/http_util.h"
#include "framework/http/reachability.h"
#include "support/loopback_server.h"
#include "support/world_test.h"

namespace {

using namespace std::chrono_literals;
using support::LoopbackServer;
using testing::ElementsAre;
using testing::Pair;

TEST(HttpURL, ReadsSchemeAndHostFromTheStartOnly) {
    struct Case {
        std::string url, host, port;
        bool https, ip;
    };
    const Case cases[] = {
        {"https://a.test/x", "a.test", "", true, false},
        {"http://10.0.0.1:81/go?to=https://b.test/", "10.0.0.1", "81", false, true},
        {"http://a.test?to=http://b.test/", "a.test", "", false, false},
        {"http://[fe80::1%eth0]:81", "fe80::1%eth0", "81", false, true},
        {"http://10.0.0.256", "10.0.0.256", "", false, false},
        {"ftp://a.test/?https://b.test", "", "", false, false},
    };
    for (const Case& expected : cases) {
        const HttpURL url(expected.url);
        EXPECT_EQ(std::tuple(url.Url(), url.Host(), url.Port(), url.IsHttps(), url.IsIP()),
                  std::tuple(expected.url, expected.host, expected.port, expected.https, expected.ip));
    }
}

TEST(HttpTransport, OnlyHttpsOrPlainHttpToThisMachineIsSecure) {
    for (const char* secure : {"https://a.test/x", "HTTPS://A.TEST", "http://127.0.0.1:81/x",
                               "http://127.9.8.7", "http://2130706433/", "http://localhost/x",
                               "http://LocalHost:81", "http://[::1]:81/x", "http://[0:0:0:0:0:0:0:1]/"}) {
        EXPECT_TRUE(engine::HttpTransport::IsSecure(secure)) << secure;
    }
    for (const char* plain : {"http://a.test/x", "http://128.0.0.1/", "http://0.0.0.0/", "http://[::2]/",
                              "http://localhost.a.test/", "http://localhost:81@a.test/",
                              "http://127.0.0.1.a.test/", "ftp://127.0.0.1/", "127.0.0.1/x", ""}) {
        EXPECT_FALSE(engine::HttpTransport::IsSecure(plain)) << plain;
    }
}

TEST(HttpRequest, BuildsItsURLWithoutRepeatingParameters) {
    HttpRequest request("http://h/path?x=0#top");
    // The URL already has a query, so the parameter is joined with & and goes in before the
    // fragment.
    request.AddParam("a", "1");
    EXPECT_EQ(request.GetFinalURL().Url(), "http://h/path?x=0&a=1#top");
    // The value equals the host, so changing the host by replacing text would spoil it. It also
    // shows that parameters can still be added after GetFinalURL.
    request.AddParam("b", "h");
    EXPECT_THROW(request.AddParam("a", "2"), engine::ArgumentError);
    request.SetCandidateHosts("other:81");
    request.MoveNextCandidateHost();
    EXPECT_EQ(request.CurCandidateURL()->Url(), "http://other:81/path?x=0&a=1&b=h#top");
    // There was one candidate, and moving past the last one leaves no URL.
    request.MoveNextCandidateHost();
    EXPECT_FALSE(request.CurCandidateURL());
}

class Http : public support::WorldTest {
protected:
    struct Outcome {
        std::optional<std::string> data;
        Error error;  ///< All zero on success.
    };

    Http() { Zol::Runloop::Instance(); }

    /// The time-out is long enough for a busy machine.
    static HttpRequest Patient(std::string url) {
        HttpRequest request(std::move(url));
        request.SetTimeout(60);
        return request;
    }

    // The callback holds a pointer to the fixture, so it must not be called once the test is over.
    // A missing error is stored as an Error of zeros.
    auto Collector() {
        return [this](const std::optional<std::string>& data, const std::optional<Error>& error) {
            outcomes.push_back({data, error.value_or(Error())});
        };
    }

    void Start(HttpRequest request) {
        HttpDataTask::Start(
            std::move(request),
            [collect = Collector()](HttpDataTask&, auto& data, auto& error) { collect(data, error); });
    }

    // Drops all earlier outcomes, so a test has to look at them before it fetches again. The
    // request is taken by value: the caller's own is left as it was and can be sent again.
    Outcome Fetch(HttpRequest request) {
        outcomes.clear();
        Start(std::move(request));
        // The callback must not run inside Start, but only once the world is stepped.
        EXPECT_TRUE(outcomes.empty());
        StepUntil([&] { return !outcomes.empty(); });
        return outcomes.at(0);
    }

    LoopbackServer server;
    std::vector<Outcome> outcomes;
};

TEST_F(Http, AnswersBecomeDataOrErrors) {
    struct Case {
        LoopbackServer::Reply reply;
        std::optional<std::string> data;
        int code, nativeCode;
    };
    const std::string large(3'000'000, 'x');
    server.Route("/target", {.body = "moved"});
    // 204 gives an empty text, while a body that isn't UTF-8 gives no text and no error either.
    // The body of an error status is dropped, but a transfer cut off after 3 bytes delivers them
    // together with the error. Redirects to a file and redirects in a circle, from / to /, end
    // with the same error.
    const Case cases[] = {
        {{.body = large}, large, 0, 0},
        {{.body = "栅栏", .chunked = true}, "栅栏", 0, 0},
        {{.status = 204}, "", 0, 0},
        {{.body = "\xff\xfe"}, std::nullopt, 0, 0},
        {{.status = 404, .body = "unread"}, std::nullopt, 404, 7},
        {{.status = 500}, std::nullopt, 500, 7},
        {{.status = 302, .body = "unread", .headers = {{"Location", "/target"}}}, "moved", 0, 0},
        {{.status = 302, .headers = {{"Location", "file:///etc/hostname"}}},
         std::nullopt,
         ErrorCode::HttpCannotParseResponse,
         11},
        {{.status = 302, .headers = {{"Location", "/"}}},
         std::nullopt,
         ErrorCode::HttpCannotParseResponse,
         11},
        {{.body = "abcdef", .cutAfter = 3}, "abc", ErrorCode::HttpNetworkConnectionLost, 8},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        server.Route("/", expected.reply);
        const Outcome outcome = Fetch(Patient(server.Url("/")));
        // Compared inside EXPECT_TRUE, so a failure doesn't print the three million characters.
        EXPECT_TRUE(outcome.data == expected.data);
        EXPECT_EQ(std::tuple(outcome.error.Domain, outcome.error.Code, outcome.error.NativeCode),
                  std::tuple(0, expected.code, expected.nativeCode));
    }
}

TEST_F(Http, UnusableURLsAndRefusedConnectionsReachTheCallback) {
    // A URL that can't be used is reported in the domain Http, a connection that fails in domain
    // 0. An address without a scheme and one with a line break count as bad URLs.
    const std::tuple<std::string, int, int> cases[] = {
        {"ftp://" + server.Host(), ErrorDomain::Http, ErrorCode::HttpUnsupportURL},
        {"file:///etc/hostname", ErrorDomain::Http, ErrorCode::HttpUnsupportURL},
        {"", ErrorDomain::Http, ErrorCode::HttpBadUrl},
        {server.Host(), ErrorDomain::Http, ErrorCode::HttpBadUrl},
        {server.Url("/a\r\nb"), ErrorDomain::Http, ErrorCode::HttpBadUrl},
        {"http://" + LoopbackServer::RefusingHost(), 0, ErrorCode::HttpNetworkConnectionLost},
    };
    for (const auto& [url, domain, code] : cases) {
        const Error error = Fetch(Patient(url)).error;
        EXPECT_EQ(std::pair(error.Domain, error.Code), std::pair(domain, code)) << url;
    }
    // Several of the addresses name this server, and still none of them may have reached it.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Http, TheTimeoutBoundsSilenceAndNotTheWholeTransfer) {
    server.Route("/silent", {.silent = true});
    // No time-out is set here, so the request's default has to end the wait.
    EXPECT_EQ(Fetch(HttpRequest(server.Url("/silent"))).error.Code, ErrorCode::HttpTimeout);

    // With a pause of 100 ms for each 4096 bytes the 40 blocks take about 4 seconds, longer than
    // the time-out of 3, but no single silence comes near it.
    const std::string body(40 * 4096, 'x');
    server.Route("/slow", {.body = body, .pause = 100ms});
    HttpRequest request(server.Url("/slow"));
    request.SetTimeout(3);
    EXPECT_TRUE(Fetch(request).data == body);
}

TEST_F(Http, OnlyHostErrorsMoveOnToTheCandidates) {
    // No label may be this long, so the lookup fails without asking anybody.
    const std::string unknown = std::string(70, 'a') + ".invalid";
    server.Route("/file", {.body = "found"});
    HttpRequest request = Patient("http://" + unknown + "/file");
    // Candidates are separated by # and tried in order: the first fails its lookup like the
    // original host, the second answers, and the third is not needed.
    request.SetCandidateHosts("b" + unknown + "#" + server.Host() + "#" + unknown);
    EXPECT_EQ(Fetch(request).data, "found");
    request.SetCandidateHosts("b" + unknown);
    EXPECT_EQ(Fetch(request).error.Code, ErrorCode::HttpDNSLookupFailed);

    request.SetUrl(server.Url("/missing"));
    // A 404 is an answer from the host, so the candidate is left alone. The server then counts one
    // request for /file and one for /missing; a second try would make three.
    request.SetCandidateHosts(server.Host());
    EXPECT_EQ(Fetch(request).error.Code, 404);
    EXPECT_EQ(server.Requests().size(), 2);
}

TEST_F(Http, HttpsNeedsATrustedCertificateAndIsNeverDowngraded) {
    LoopbackServer secure(LoopbackServer::Security::kSelfSigned);
    secure.Route("/", {.body = "secret"});
    secure.Route("/down", {.status = 302, .headers = {{"Location", server.Url("/")}}});
    EXPECT_EQ(Fetch(Patient(secure.Url("/"))).error.Code, ErrorCode::HttpServerCertificateUntrusted);
    // The certificate is turned down during the handshake, before a request is sent.
    EXPECT_TRUE(secure.Requests().empty());

    // The server's certificate is self-signed, so it serves as its own authority.
    world.Get<engine::HttpTransport>().SetTrustedCertificates(secure.CertificatePath());
    EXPECT_EQ(Fetch(Patient(secure.Url("/"))).data, "secret");
    // Nobody asked for SetSecureOnly here: a request that began with https doesn't follow a
    // redirect to plain http in any case.
    const Error downgraded = Fetch(Patient(secure.Url("/down"))).error;
    EXPECT_EQ(downgraded.Code, ErrorCode::HttpCannotParseResponse);
    EXPECT_EQ(downgraded.Description,
              secure.Url("/down") + " redirects to " + server.Url("/") + ", which is not https");
    EXPECT_TRUE(HttpUtil::IsRefusal(downgraded));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Http, ASecureRequestGoesNowhereElseOverPlainHttp) {
    server.Route("/", {.body = "found"});
    server.Route("/away", {.status = 302, .headers = {{"Location", server.Url("/")}}});
    const auto secure = [](std::string url) {
        HttpRequest request = Patient(std::move(url));
        request.SetSecureOnly(true);
        return request;
    };
    // Plain http is accepted here because the server is on this machine.
    EXPECT_EQ(Fetch(secure(server.Url("/"))).data, "found");
    EXPECT_EQ(Fetch(Patient(server.Url("/away"))).data, "found");
    // The target is the address that was accepted when asked for directly, yet a redirect to it is
    // refused, as it must lead to https.
    const Error away = Fetch(secure(server.Url("/away"))).error;
    EXPECT_EQ(away.Code, ErrorCode::HttpCannotParseResponse);
    EXPECT_THAT(away.Description,
                testing::EndsWith("redirects to " + server.Url("/") + ", which is not https"));
    const std::string elsewhere =
        "http://0.0.0.0:" + server.Host().substr(server.Host().rfind(':') + 1) + "/";
    const Error refused = Fetch(secure(elsewhere)).error;
    EXPECT_EQ(std::pair(refused.Domain, refused.Code),
              std::pair(ErrorDomain::Http, ErrorCode::HttpUnsupportURL));
    EXPECT_THAT(refused.Description, testing::HasSubstr("https"));
    EXPECT_TRUE(HttpUtil::IsRefusal(away) && HttpUtil::IsRefusal(refused));
    // One for the first fetch, two for the redirect that was followed, and one for /away alone.
    // The refused address adds none.
    EXPECT_EQ(server.Requests().size(), 4);
}

TEST_F(Http, PostsOutliveTheirRequestAndReachItsLastCallback) {
    const TextMap fields{{"z", "a b&c=d+%"}, {"栅", "\""}};
    {
        HttpDefaultRequest request;
        // Both posts start before either is answered, and the second call replaces the callback.
        // It therefore gets both outcomes, and the first one must stay silent. The request itself
        // is gone at the end of the block.
        request.StartPost(server.Url("/query"), fields, [](auto&, auto&) { ADD_FAILURE(); });
        request.StartPostJson(server.Url("/json"), fields, Collector());
    }
    StepUntil([&] { return outcomes.size() == 2 && server.Requests().size() == 2; });

    auto requests = server.Requests();
    // The two may arrive in either order, so they are sorted by path, downwards: /query comes
    // before /json.
    std::ranges::sort(requests, std::greater(), &LoopbackServer::Request::path);
    EXPECT_EQ(requests[0].method, "POST");
    // StartPost sends its fields in the query and leaves the body empty. The space and the signs
    // &, =, + and % must arrive as they were.
    EXPECT_THAT(requests[0].query, testing::ElementsAreArray(fields.begin(), fields.end()));
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[1].body, R"({"z":"a b&c=d+%","栅":"\""})");
}

TEST_F(Http, SilentServersHoldUpNeitherOtherExchangesNorQuitting) {
    LoopbackServer silent;
    silent.Route("*", {.silent = true});
    // If exchanges waited for each other, these six would hold up the next one until their
    // time-out of 60 seconds.
    for (int i = 0; i < 6; ++i) Start(Patient(silent.Url("/")));
    server.Route("/", {.body = "prompt"});
    EXPECT_EQ(Fetch(Patient(server.Url("/"))).data, "prompt");

    // The callback owns a copy of this pointer. A count of 1 after quitting shows that the
    // callback was destroyed, and ADD_FAILURE that it wasn't called.
    const auto held = std::make_shared<int>();
    HttpDataTask::Start(Patient(silent.Url("/")), [held](auto&&...) { ADD_FAILURE(); });
    AppIniter::Instance();
    engine::Notices::Quitting();
    Step();
    EXPECT_EQ(held.use_count(), 1);
    // The prompt answer alone; the six silent exchanges end without a report.
    EXPECT_EQ(outcomes.size(), 1);
}

using ReachabilityWatch = support::WorldTest;

TEST_F(ReachabilityWatch, ComparesOncePerGapAndReportsTheNetworkAgainAfterAPause) {
    using State = engine::NetworkReachability;
    std::vector<std::pair<int, int>> changes;
    const auto stepWith = [&](State state, int frames) {
        engine::Device::SimulateReachability(state);
        // The gap given to Init is one second, so four frames of 0.25 make one comparison.
        for (int i = 0; i < frames; ++i) world.Step(0.25f);
    };
    engine::Device::SimulateReachability(State::ViaLocalNetwork);
    Reachability::Instance()->Init(1);
    Reachability::Instance()->networkChangeCallback = [&](int from, int to) {
        changes.emplace_back(from, to);
    };

    // The network is lost for three frames but back at the fourth, where the comparison falls, so
    // nothing is reported.
    stepWith(State::NotReachable, 3);
    stepWith(State::ViaLocalNetwork, 1);
    // Three frames into the next gap the change isn't seen yet; the frame after the check
    // completes it and reports 2 to 1.
    stepWith(State::ViaCarrierNetwork, 3);
    EXPECT_THAT(changes, ElementsAre());
    stepWith(State::ViaCarrierNetwork, 1);
    // The pause makes the watch forget the last state. The network hasn't changed since, but after
    // one more gap it is reported again, as a change from 0 to 1.
    engine::Notices::PauseChanged(true);
    engine::Notices::PauseChanged(false);
    stepWith(State::ViaCarrierNetwork, 4);
    EXPECT_THAT(changes, ElementsAre(Pair(2, 1), Pair(0, 1)));
}

}  // namespace

// The HTTP client against the local backend: answers, failures and their classes, reuse.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "gui/http/http_client.hpp"
#include "gui/http/json_body.hpp"
#include "gui/wire/api_response.hpp"
#include "support/backend.hpp"

using namespace std::chrono_literals;
using namespace dosario::gui;
using dosario::test::Backend;
using dosario::test::Fault;
using dosario::test::Route;

namespace {

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(backend.start());
        backend.add_user({"ana", "admin", "pw", "centro"});
        auto c = HttpClient::build(2000ms);
        ASSERT_TRUE(c.ok());
        client = *c;
    }
    std::string users_url() {
        return backend.url() + "auth/v1/users?pharmacy_id=" + backend.pharmacy_id().to_string();
    }
    Backend backend;
    std::shared_ptr<HttpClient> client;
};

}  // namespace

TEST_F(HttpClientTest, SendsAndReusesTheConnection) {
    auto first = client->send(HttpRequest::get(users_url()));
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_EQ(first->head.status_text(), "200 OK");
    auto users = decode_json_body(*first, &parse_users_response);
    ASSERT_TRUE(users.ok());
    EXPECT_EQ(users->data->front().username, "ana");
    auto second = client->send(HttpRequest::get(users_url()));
    ASSERT_TRUE(second.ok());
    const auto seen = backend.requests(Route::Users);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].remote_port, seen[1].remote_port);
}

TEST_F(HttpClientTest, PostsJsonWithContentType) {
    auto r = client->send(
        HttpRequest::post(backend.url() + "auth/v1/login").json_body(R"({"user_name":"ana"})"));
    ASSERT_TRUE(r.ok());
    const auto seen = backend.requests(Route::Login);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, R"({"user_name":"ana"})");
    EXPECT_EQ(seen[0].header("content-type"), "application/json");
}

TEST_F(HttpClientTest, FailuresAndTheirClasses) {
    Backend closed;
    ASSERT_TRUE(closed.start());
    const std::string dead = closed.url() + "auth/v1/login";
    closed.stop();
    auto refused = client->send(HttpRequest::get(dead));
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().is_connect());
    EXPECT_FALSE(refused.error().is_timeout());
    EXPECT_NE(refused.error().message.find(dead), std::string::npos) << refused.error().message;

    // An answer that does not come in time is a time-out, also on a reused connection (whose
    // connect time is 0).
    for (const bool reused : {false, true}) {
        auto quick = *HttpClient::build(200ms);
        backend.clear_faults();
        if (reused) {
            ASSERT_TRUE(quick->send(HttpRequest::get(users_url())).ok());
        }
        Fault slow_answer;
        slow_answer.delay = 700ms;
        backend.set_fault(Route::Users, slow_answer);
        auto slow = quick->send(HttpRequest::get(users_url()));
        ASSERT_FALSE(slow.ok());
        EXPECT_TRUE(slow.error().is_timeout()) << reused << ": " << slow.error().message;
        EXPECT_FALSE(slow.error().is_connect()) << reused << ": " << slow.error().message;
        const auto seen = backend.requests(Route::Users);
        if (reused) {
            EXPECT_EQ(seen[seen.size() - 2].remote_port, seen.back().remote_port);
        }
    }
    backend.clear_faults();

    for (const char* bad :
         {"ftp://127.0.0.1/x", "not a url", "auth/v1/login", "file:///etc/passwd"}) {
        auto r = client->send(HttpRequest::get(bad));
        ASSERT_FALSE(r.ok()) << bad;
        EXPECT_EQ(r.error().kind, HttpError::Kind::Builder) << bad;
    }
    auto injected = client->send(
        HttpRequest::get(users_url()).header("Authorization", "Bearer a\r\nX-Evil: 1"));
    ASSERT_FALSE(injected.ok());
    EXPECT_EQ(injected.error().kind, HttpError::Kind::Builder);
}

namespace {

/// A listening socket on 127.0.0.1 that never accepts. `full`: its queue is filled first, so
/// that the system answers no further connection attempt.
struct SilentListener {
    int fd = -1;
    int port = 0;
    std::vector<int> fillers;
    explicit SilentListener(bool full) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
            ::listen(fd, full ? 0 : 16) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            return;
        }
        port = ntohs(a.sin_port);
        for (int i = 0; full && i < 4; ++i) {
            const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            (void)::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
            fillers.push_back(c);
        }
        std::this_thread::sleep_for(50ms);
    }
    ~SilentListener() {
        for (int c : fillers) ::close(c);
        ::close(fd);
    }
};

}  // namespace

// A time-out before any request went out is a failure to connect: no answer to the connection
// attempt, or a TLS handshake that is never answered.
TEST(HttpClientConnect, ATimeOutBeforeTheRequestIsAFailureToConnect) {
    auto quick = *HttpClient::build(300ms);
    for (const bool tls : {false, true}) {
        SilentListener listener(!tls);
        ASSERT_GT(listener.port, 0);
        const std::string url = std::string(tls ? "https" : "http") +
                                "://127.0.0.1:" + std::to_string(listener.port) + "/auth/v1/login";
        auto r = quick->send(HttpRequest::get(url));
        ASSERT_FALSE(r.ok()) << url;
        EXPECT_TRUE(r.error().is_timeout()) << url << ": " << r.error().message;
        EXPECT_TRUE(r.error().is_connect()) << url << ": " << r.error().message;
    }
}

TEST_F(HttpClientTest, StreamReportsHeadThenChunksAndBodyErrors) {
    Fault cut;
    cut.chunks = std::vector<std::string>{"a\n", "b\n", "c\n"};
    cut.close_after_chunks = 2;
    backend.set_fault(Route::Orders, cut);
    int heads = 0;
    std::string body;
    auto r = client->stream(
        HttpRequest::get(backend.url() + "stock/v1/orders"),
        [&](const ResponseHead& head) {
            ++heads;
            EXPECT_EQ(head.status, 200);
            EXPECT_EQ(head.headers.get("x-total-count"), "0");
            return true;
        },
        [&](std::string_view chunk) {
            body.append(chunk);
            return true;
        });
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(body, "a\nb\n");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind, HttpError::Kind::Body);

    // A handler that says stop ends the transfer without an error.
    backend.clear_faults();
    auto stopped = client->stream(
        HttpRequest::get(users_url()), [](const ResponseHead&) { return false; },
        [](std::string_view) { return true; });
    ASSERT_TRUE(stopped.ok());
    EXPECT_FALSE(*stopped);
}

TEST(HttpText, DecodesWithTheNamedCharset) {
    EXPECT_EQ(decode_text("caf\xE9", "text/plain; charset=ISO-8859-1"), "caf\xC3\xA9");
    EXPECT_EQ(decode_text("caf\xE9", "application/json"), "caf\xEF\xBF\xBD");
    EXPECT_EQ(decode_text("caf\xC3\xA9", ""), "caf\xC3\xA9");
    // windows-1252 has its own characters at 0x80-0x9F (the five it leaves out stay C1
    // controls); ISO-8859-1 has the C1 controls there.
    EXPECT_EQ(decode_text("5\x80 \x93x\x94 \x81", "text/plain; charset=windows-1252"),
              "5\u20AC \u201Cx\u201D \u0081");
    EXPECT_EQ(decode_text("\x80\x9F\xA0\xFF", "text/plain; charset=cp1252"),
              "\u20AC\u0178\u00A0\u00FF");
    EXPECT_EQ(decode_text("\x80", "text/plain; charset=latin1"), "\u0080");
}

TEST(HttpText, CharsetComesOnlyFromTheCharsetParameter) {
    const std::pair<const char*, const char*> cases[] = {
        {"text/plain; charset=ISO-8859-1", "iso-8859-1"},
        {"text/plain;charset=\"Windows-1252\"; q=1", "windows-1252"},
        {"text/plain; format=flowed;\tCHARSET=latin1", "latin1"},
        {"text/plain; charset=utf-8; charset=latin1", "utf-8"},  // the first one counts
        {"text/plain; charset=\"lat\\in1\"", "latin1"},          // quoted pair
        {"text/plain", ""},
        {"text/plaincharset=latin1", ""},                        // no parameter
        {"text/plain; xcharset=latin1", ""},                     // another parameter
        {"multipart/mixed; boundary=\"a;charset=latin1\"", ""},  // inside a quoted value
        {"text/plain; charset =latin1", ""},                     // not name=value
        {"text/plain; charset=\"latin 1\"", ""},                 // not a token
        {"text/plain; charset=", ""},
        {"text/plain; charset=\"latin1", "latin1"},  // unterminated quote: what is there
    };
    for (const auto& [content_type, charset] : cases) {
        EXPECT_EQ(charset_of(content_type), charset) << content_type;
    }
    // A body that only looks like Latin-1 through a lookalike parameter stays UTF-8.
    EXPECT_EQ(decode_text("caf\xE9", "application/json; xcharset=latin1"), "caf\xEF\xBF\xBD");
}

namespace {

/// A self-signed certificate for 127.0.0.1, made in memory.
struct SelfSigned {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

}  // namespace

// The head's lines as the transfer hands them over: a code is three digits or none (a longer
// number is no code, not an overflow), and a line whose name is no token is left out.
TEST(HttpHead, SplitsStatusHeadersAndEnd) {
    using Kind = HeadLine::Kind;
    struct Case {
        std::string_view line;
        Kind kind;
        int status;
        std::string_view name;
        std::string_view value;
    };
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\n", Kind::Status, 200, "", ""},
        {"HTTP/2 404\r\n", Kind::Status, 404, "", ""},
        {"HTTP/1.1 99999999999999999999 Big\r\n", Kind::Status, 0, "", ""},
        {"HTTP/1.1 20 OK\r\n", Kind::Status, 0, "", ""},
        {"HTTP/1.1\r\n", Kind::Status, 0, "", ""},
        {"Content-Type:  text/plain; charset=utf-8 \r\n", Kind::Header, 0, "Content-Type",
         "text/plain; charset=utf-8"},
        {"X-Empty:\r\n", Kind::Header, 0, "X-Empty", ""},
        {"  folded on\r\n", Kind::Other, 0, "", ""},
        {" X-Lead: space\r\n", Kind::Other, 0, "", ""},
        {"Bad Name: x\r\n", Kind::Other, 0, "", ""},
        {": no name\r\n", Kind::Other, 0, "", ""},
        {"\r\n", Kind::End, 0, "", ""},
        {"\n", Kind::End, 0, "", ""},
    };
    for (const auto& c : cases) {
        const HeadLine got = parse_head_line(c.line);
        EXPECT_EQ(got.kind, c.kind) << c.line;
        EXPECT_EQ(got.status, c.status) << c.line;
        EXPECT_EQ(got.name, c.name) << c.line;
        EXPECT_EQ(got.value, c.value) << c.line;
    }
}

TEST(HttpTls, UntrustedPeerIsRefused) {
    SelfSigned id;
    ASSERT_NE(id.key, nullptr);
    httplib::SSLServer server(id.cert, id.key);
    ASSERT_TRUE(server.is_valid());
    int served = 0;
    server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("{}", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread t([&] { server.listen_after_bind(); });
    for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(2ms);
    auto client = *HttpClient::build(2000ms);
    auto r = client->send(HttpRequest::get("https://127.0.0.1:" + std::to_string(port) + "/"));
    server.stop();
    t.join();
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().is_connect()) << r.error().message;
    EXPECT_EQ(served, 0);
}

TEST(HttpClientBuild, TheOneTimeLimitComesFromTheSettings) {
    ApplicationSettings settings;
    settings.request_timeout_millis = 1234ms;
    EXPECT_EQ(build_http_client(settings)->timeout(), 1234ms);
    EXPECT_FALSE(HttpClient::build(0ms).ok());
    EXPECT_FALSE(HttpClient::build(kMaxRequestTimeout + 1ms).ok());
    EXPECT_FALSE(HttpClient::build(std::chrono::milliseconds::max()).ok());
}

// A time-out that the settings check takes is one the client is built with, and one it refuses
// is never handed to the client: a settings file that passed the check once ended the program
// at every start as the client refused to be built.
TEST(HttpClientBuild, TheSettingsTakeExactlyTheTimeOutsTheClientTakes) {
    const long long edges[] = {0,
                               1,
                               2,
                               5000,
                               kMaxRequestTimeout.count() - 1,
                               kMaxRequestTimeout.count(),
                               kMaxRequestTimeout.count() + 1};
    for (const long long ms : edges) {
        const auto settings = parse_settings(
            "application:\n  url: http://127.0.0.1:9/\n"
            "  pharmacy_id: 6f1c2a4e-8b3d-4c5e-9f70-112233445566\n"
            "  request_timeout_millis: '" +
            std::to_string(ms) + "'\n");
        const auto client = HttpClient::build(std::chrono::milliseconds(ms));
        EXPECT_EQ(settings.ok(), client.ok()) << ms << " ms";
        if (!settings.ok() && !client.ok()) {
            EXPECT_EQ(settings.error().message,
                      "application.request_timeout_millis: " + client.error().message)
                << ms << " ms";
        }
    }
    EXPECT_EQ(HttpClient::build(-5ms).error().message,
              "-5 ms is shorter than the shortest request time-out, 1 ms");
}

// The longest time limit the settings take still lets requests through (near the top of a
// 64-bit count the library's deadlines overflow and every request fails at once).
TEST_F(HttpClientTest, TheLongestTimeLimitServes) {
    auto patient = HttpClient::build(kMaxRequestTimeout);
    ASSERT_TRUE(patient.ok()) << patient.error().message;
    auto r = (*patient)->send(HttpRequest::get(users_url()));
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->head.status, 200);
}

TEST_F(HttpClientTest, ABodyThatStallsRunsOutOfTime) {
    Fault stall;
    stall.chunks = std::vector<std::string>{"a\n", "b\n"};
    // The head and first chunk come at once and the limit leaves them ample time, also on a
    // loaded machine or under a sanitizer; the second chunk comes well after it.
    stall.chunk_delay = 4000ms;
    backend.set_fault(Route::Orders, stall);
    auto quick = *HttpClient::build(1500ms);
    auto r = quick->send(HttpRequest::get(backend.url() + "stock/v1/orders"));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind, HttpError::Kind::Body);
    EXPECT_TRUE(r.error().is_timeout()) << r.error().message;
}

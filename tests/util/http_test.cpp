// HTTP requests against a server on 127.0.0.1, driven by the engine's frames.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/core/registration.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "engine/platform/files.h"
#include "support/fixture.h"

namespace vbtest {
using namespace vb;

namespace {

// A local server with a handful of endpoints. "/slow" holds its answer until released.
class LocalServer {
public:
    // Runs on the test's thread. The routes are all set before the listening thread starts, so no
    // handler table changes while requests are served.
    LocalServer() {
        srv_.Get("/json", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Test", "one");
            res.set_header("Set-Cookie", "a=1");
            // Goes straight into the header multimap so that a second Set-Cookie stands beside the
            // first. The reply then carries two lines of the same name, which the client is
            // expected to join as "a=1, b=2".
            res.headers.emplace("Set-Cookie", "b=2");
            res.set_content(R"({"datetime":"2025-03-09T15:34:56.123456+03:00"})", "application/json");
        });
        // httplib runs GET handlers for HEAD requests too and leaves out the body, so this route
        // also serves the HEAD test.
        srv_.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Sun, 09 Mar 2025 12:34:56 GMT");
            res.set_content("<html>home</html>", "text/html");
        });
        srv_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        srv_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/json"); });
        srv_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the literal starts with a zero byte; without it the
            // string would end before its first character.
            std::string b("\0\1\2\xff", 4);
            res.set_content(b, "application/octet-stream");
        });
        // Handlers run on the server's threads while the test reads the results from its own, so
        // everything noted here is written under mu_.
        srv_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mu_);
            lastBody_ = req.body;
            lastContentType_ = req.get_header_value("Content-Type");
            lastParams_.clear();
            for (const auto& [k, v] : req.params) lastParams_.emplace_back(k, v);
            res.set_content("ok", "text/plain");
        });
        srv_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mu_);
            // Counted before the wait, so a test can tell that its request has reached the server.
            // The wait gives mu_ back while it blocks, which lets slowStarted() read the count
            // meanwhile.
            ++slowStarted_;
            cv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        // Binding happens before the thread starts, so port_ is final, and Url() usable, once the
        // constructor returns.
        port_ = srv_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { srv_.listen_after_bind(); });
    }
    // The order matters: waiting "/slow" handlers are released first, then the server is stopped,
    // then the thread is joined. Without the release, the join could last until a handler's 10
    // seconds ran out.
    ~LocalServer() {
        {
            std::lock_guard<std::mutex> lock(mu_);
            released_ = true;
        }
        cv_.notify_all();
        srv_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int slowStarted() {
        std::lock_guard<std::mutex> lock(mu_);
        return slowStarted_;
    }
    std::string lastBody() {
        std::lock_guard<std::mutex> lock(mu_);
        return lastBody_;
    }
    std::string lastContentType() {
        std::lock_guard<std::mutex> lock(mu_);
        return lastContentType_;
    }
    std::vector<std::pair<std::string, std::string>> lastParams() {
        std::lock_guard<std::mutex> lock(mu_);
        return lastParams_;
    }

private:
    httplib::Server srv_;
    std::thread thread_;
    int port_ = 0;
    // Guards released_, slowStarted_ and the last* fields. The accessors return copies, so callers
    // need no lock afterwards.
    std::mutex mu_;
    std::condition_variable cv_;
    bool released_ = false;
    int slowStarted_ = 0;
    std::string lastBody_, lastContentType_;
    std::vector<std::pair<std::string, std::string>> lastParams_;
};

// A server on 127.0.0.1 that speaks no proper HTTP: after reading a request it answers with `reply`
// (nothing at all when empty) and closes the connection, or holds it open without a word.
class RawServer {
public:
    RawServer(std::string reply, bool hold) : reply_(std::move(reply)), hold_(hold) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // sin_port is still 0 here, so the system picks a free port; getsockname then writes the
        // chosen one back into `a`.
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 8);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            for (;;) {
                int c = accept(fd_, nullptr, nullptr);
                // A connection accepted after stop_ was set is closed unanswered, so the loop ends
                // whether accept fails or succeeds.
                if (c < 0 || stop_) {
                    if (c >= 0) close(c);
                    return;
                }
                char buf[4096];
                std::string req;
                // The request head may arrive in several pieces, so they are gathered until the
                // blank line that ends it. A client that closes or fails first also ends the loop.
                while (req.find("\r\n\r\n") == std::string::npos) {
                    ssize_t n = recv(c, buf, sizeof buf, 0);
                    if (n <= 0) break;
                    req.append(buf, static_cast<size_t>(n));
                }
                if (hold_) {
                    // While the socket stays open the client sees neither data nor an end of
                    // stream, so only its own time-out or abort can end the request.
                    held_.push_back(c);  // closed at the end
                    continue;
                }
                // MSG_NOSIGNAL turns a write to a client that has gone into an error; otherwise
                // SIGPIPE could end the whole test program.
                if (!reply_.empty()) send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
                close(c);
            }
        });
    }
    ~RawServer() {
        // Set before the shutdown that wakes accept, so the thread finds it on waking. held_
        // belongs to that thread and is read here only after the join, which is why it has no
        // lock.
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
        for (int c : held_) close(c);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    std::string reply_;
    bool hold_;
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::vector<int> held_;
    std::thread thread_;
};

// A port on 127.0.0.1 that nobody listens on: bound once by the system's choice, then closed.
int UnusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Bound but never put into the listening state. The port number stays in `a` after the socket
    // is closed.
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

// A behaviour that awaits one request the way game code does, and notes what it saw.
class Fetcher : public Behaviour {
    VB_COMPONENT(Fetcher, Behaviour)
public:
    // Weak, so it watches the request without keeping it alive: it expires once the routine and
    // the test have both let go. One slot is shared by all Fetchers, and the latest Fetch
    // overwrites it.
    static inline std::weak_ptr<HttpRequest> lastRequest;
    std::string result;
    int resumedFrame = -1;

    // `url` is taken by value because the coroutine outlives the call, and a reference to the
    // caller's temporary string would dangle after the first wait. `req` lives in the coroutine's
    // frame and is released with it.
    Routine Fetch(std::string url, double timeout) {
        auto req = HttpRequest::Get(url, timeout);
        lastRequest = req;
        co_await req;
        // Noted right after the wait, so a test can compare it with the frame in which the request
        // became done.
        resumedFrame = Time::frameCount();
        result = req->success() ? "ok:" + req->text() : "failed:" + req->error();
    }
};
VB_REGISTER(Fetcher);

class HttpTest : public EngineTest {
protected:
    // Frames (with a little real time for the server thread) until `done` or a wall-clock limit.
    bool Pump(const std::function<bool()>& done, double maxSeconds = 5.0) {
        // `done` is asked before the deadline and before each step. A condition that already holds
        // costs no frame, and no frame runs after the one that made it true, which the resume test
        // relies on.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool Wait(const std::shared_ptr<HttpRequest>& r, double maxSeconds = 5.0) {
        return Pump([&] { return r->isDone(); }, maxSeconds);
    }
    // Every test gets a new fixture and so a new server, whose count of slow requests starts at
    // zero.
    LocalServer server;
};

}  // namespace

TEST_F(HttpTest, GetReturnsBodyCodeAndCaseInsensitiveHeaders) {
    auto r = HttpRequest::Get(server.Url("/json"));
    EXPECT_FALSE(r->isDone());
    ASSERT_TRUE(Wait(r));
    EXPECT_TRUE(r->success());
    EXPECT_EQ(200, r->responseCode());
    EXPECT_EQ("", r->error());
    EXPECT_EQ(R"({"datetime":"2025-03-09T15:34:56.123456+03:00"})", r->text());
    EXPECT_EQ("one", r->GetResponseHeader("x-test"));
    EXPECT_EQ("one", r->GetResponseHeader("X-TEST"));
    EXPECT_EQ("application/json", r->GetResponseHeader("Content-Type"));
    EXPECT_EQ("a=1, b=2", r->GetResponseHeader("set-cookie"));
    EXPECT_EQ("", r->GetResponseHeader("X-Absent"));
    EXPECT_EQ(0u, HttpRequest::activeCount()) << "a finished transfer gives its handle back";

    auto bin = HttpRequest::Get(server.Url("/bytes"));
    ASSERT_TRUE(Wait(bin));
    // The size is asserted first because the next line indexes byte 3. That comparison with 0xff
    // also needs unsigned bytes, since a signed char would read -1.
    ASSERT_EQ(4u, bin->bytes().size());
    EXPECT_EQ(0xff, bin->bytes()[3]);

    auto moved = HttpRequest::Get(server.Url("/redirect"));
    ASSERT_TRUE(Wait(moved));
    EXPECT_TRUE(moved->success());
    EXPECT_EQ("one", moved->GetResponseHeader("X-Test")) << "headers of the final response only";
    // Location came with the redirect itself, not with the "/json" answer that followed it.
    EXPECT_EQ("", moved->GetResponseHeader("Location"));
}

TEST_F(HttpTest, HeadReadsTheDateHeaderWithoutABody) {
    auto r = HttpRequest::Head(server.Url("/"));
    ASSERT_TRUE(Wait(r));
    EXPECT_TRUE(r->success());
    EXPECT_EQ("HEAD", r->method());
    EXPECT_EQ("Sun, 09 Mar 2025 12:34:56 GMT", r->GetResponseHeader("date"));
    EXPECT_EQ("", r->text());
}

TEST_F(HttpTest, FailuresAreReportedNotSuccesses) {
    auto missing = HttpRequest::Get(server.Url("/missing"));
    ASSERT_TRUE(Wait(missing));
    EXPECT_FALSE(missing->success());
    // An answer with an error status still has its code and body; only success() and error() mark
    // it as failed. The refused connection below has code 0, since no HTTP answer came.
    EXPECT_EQ(404, missing->responseCode());
    EXPECT_EQ("HTTP/1.1 404 Not Found", missing->error());
    EXPECT_EQ("no such page", missing->text()) << "the error body is still there to read";

    // A port nobody listens on.
    int freePort = UnusedPort();
    auto refused = HttpRequest::Get("http://127.0.0.1:" + std::to_string(freePort) + "/", 2.0);
    ASSERT_TRUE(Wait(refused));
    EXPECT_FALSE(refused->success());
    EXPECT_EQ(0, refused->responseCode());
    EXPECT_EQ("Cannot connect to destination host", refused->error());

    // An address with an unsupported scheme still gives a request object, which finishes as failed
    // like any other, so callers need no separate path.
    auto bad = HttpRequest::Get("gopher://127.0.0.1/");
    ASSERT_TRUE(Wait(bad));
    EXPECT_FALSE(bad->success());
    EXPECT_FALSE(bad->error().empty());
}

TEST_F(HttpTest, ServersThatCloseEarlyOrSendGarbageFailTheRequestWithAReason) {
    struct Case {
        const char* what;
        std::string reply;
        const char* error;  // part of the error text
    };
    // The cut-off replies promise more than they send: Content-Length 100 with 10 bytes, and a
    // chunk of hex ff, 255 bytes, with 5. The gzip case delivers its full 6 bytes, so there the
    // decoding must fail, not the transfer.
    const Case cases[] = {
        {"closes without a word", "", "Received no data in response"},
        {"sends no HTTP", "GARBAGE\r\n\r\n\x01\x02\xff", ""},
        {"a bad status line", "HTTP/1.1 abc\r\n\r\n", ""},
        {"closes inside the body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b", ""},
        {"closes inside a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nff\r\nshort", ""},
        {"a broken gzip body", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 6\r\n\r\nnotgz!", ""},
    };
    for (const Case& c : cases) {
        RawServer raw(c.reply, false);
        auto r = HttpRequest::Get(raw.Url(), 5.0);
        ASSERT_TRUE(Wait(r)) << c.what;
        EXPECT_FALSE(r->success()) << c.what;
        EXPECT_FALSE(r->error().empty()) << c.what;
        EXPECT_NE(r->error().find(c.error), std::string::npos) << c.what << ": " << r->error();
    }

    // A server that never answers: a time-out that is not a number, or is huge, still waits (the
    // default, or a day) instead of ending at once; an abort ends it.
    RawServer silent("", true);
    for (double timeout : {std::nan(""), 1e300, std::numeric_limits<double>::infinity()}) {
        auto r = HttpRequest::Get(silent.Url(), timeout);
        // Ten steps with 5 ms sleeps give at least 50 ms, enough to show up a time-out that had
        // been turned into zero or a negative number.
        for (int i = 0; i < 10; ++i) {
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(r->isDone()) << timeout << ": " << r->error();
        // The error text is checked with no Step in between, so Abort has to finish the request
        // within the call.
        r->Abort();
        EXPECT_EQ("Request aborted", r->error());
    }
}

TEST_F(HttpTest, TimeOutEndsTheRequestAsAFailure) {
    // 0.3 seconds is far below the 10 seconds the handler may wait, so only the time-out can end
    // this request. The 3-second bound below leaves room for a slow machine.
    auto r = HttpRequest::Get(server.Url("/slow"), 0.3);
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Wait(r, 5.0));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_FALSE(r->success());
    EXPECT_EQ("Request timeout", r->error());
    EXPECT_LT(took, 3.0);
    EXPECT_EQ(10.0, HttpRequest::kDefaultTimeoutSeconds);
}

TEST_F(HttpTest, PostFormSendsEncodedFieldsInOrder) {
    // The text holds characters with a meaning in form encoding: '&', '=', '%', '+', spaces and
    // line breaks. Sent raw, the '&' alone would split the field in two.
    const HttpRequest::Fields fields = {
        {"chat_id", "-100123"},
        {"text", "<b>Новый фидбек!</b>\n\nA & B = 100% + more"},
        {"parse_mode", "HTML"},
    };
    auto r = HttpRequest::PostForm(server.Url("/form"), fields);
    ASSERT_TRUE(Wait(r));
    EXPECT_TRUE(r->success());
    EXPECT_EQ("ok", r->text());
    EXPECT_EQ("application/x-www-form-urlencoded", server.lastContentType());
    // A find at 0 means the body starts this way. "%3Cb%3E" is "<b>" and "%D0%9D" the two UTF-8
    // bytes of the first Cyrillic letter. Order is checked on the raw body because httplib keeps
    // the parsed fields in a multimap, not in the order sent.
    EXPECT_EQ(0u, server.lastBody().find("chat_id=-100123&text=%3Cb%3E%D0%9D"));
    auto params = server.lastParams();
    auto find = [&](const std::string& k) {
        for (auto& [pk, pv] : params)
            if (pk == k) return pv;
        return std::string("<absent>");
    };
    EXPECT_EQ("-100123", find("chat_id"));
    EXPECT_EQ("<b>Новый фидбек!</b>\n\nA & B = 100% + more", find("text"));
    EXPECT_EQ("HTML", find("parse_mode"));
}

TEST_F(HttpTest, GetOfAFilePathReadsThePackagedFile) {
    std::string dir = MakeTempDir();
    // The space and '#' would need escaping in a URL, where '#' starts a fragment. Here the path
    // has to be taken literally.
    std::string path = dir + "/tip video #1.mp4";
    // Eight bytes with a leading zero and a final 0xff, which is not valid UTF-8: text() must
    // return them unchanged.
    std::string content("\x00\x01video\xff", 8);
    ASSERT_TRUE(Files::WriteAllText(path, content));
    auto r = HttpRequest::Get(path);
    ASSERT_TRUE(Wait(r));
    EXPECT_TRUE(r->success());
    EXPECT_EQ(200, r->responseCode());
    EXPECT_EQ(content, r->text());

    auto missing = HttpRequest::Get(dir + "/nope.mp4");
    ASSERT_TRUE(Wait(missing));
    EXPECT_FALSE(missing->success());
    EXPECT_NE(std::string::npos, missing->error().find("Cannot read file"));
    std::filesystem::remove_all(dir);
}

TEST_F(HttpTest, RoutineResumesInTheFrameTheTransferFinishes) {
    auto* f = GameObject::Create("f")->AddComponent<Fetcher>();
    f->StartCoroutine(f->Fetch(server.Url("/json"), 5.0));
    EXPECT_EQ("", f->result) << "the first step stops at the wait";
    // A second owner keeps the request alive after the routine ends, so isDone() can still be
    // asked then.
    std::shared_ptr<HttpRequest> held = Fetcher::lastRequest.lock();
    ASSERT_TRUE(held);
    ASSERT_TRUE(Pump([&] { return held->isDone(); }));
    EXPECT_EQ(Time::frameCount(), f->resumedFrame) << "resumed in the frame the transfer finished";
    EXPECT_EQ(R"(ok:{"datetime":"2025-03-09T15:34:56.123456+03:00"})", f->result);
    held.reset();
    EXPECT_TRUE(Fetcher::lastRequest.expired()) << "released when the routine ended";

    // Cleared so that the pump below waits for the second fetch and does not stop at the first
    // one's text.
    f->result.clear();
    f->StartCoroutine(f->Fetch(server.Url("/missing"), 5.0));
    ASSERT_TRUE(Pump([&] { return !f->result.empty(); }));
    EXPECT_EQ("failed:HTTP/1.1 404 Not Found", f->result);
}

TEST_F(HttpTest, RoutineEndingEarlyReleasesItsRequest) {
    GameObject* g = GameObject::Create("f");
    auto* f = g->AddComponent<Fetcher>();
    f->StartCoroutine(f->Fetch(server.Url("/slow"), 5.0));
    // Waits until the handler has begun, so the object is destroyed with a transfer really under
    // way.
    ASSERT_TRUE(Pump([&] { return server.slowStarted() == 1; }));
    EXPECT_EQ(1u, HttpRequest::activeCount());
    ASSERT_FALSE(Fetcher::lastRequest.expired());

    Destroy(g);  // the routine ends with its object
    Step(1);
    EXPECT_TRUE(Fetcher::lastRequest.expired());
    EXPECT_EQ(0u, HttpRequest::activeCount()) << "the transfer was aborted and its handle removed";
    Step(5);  // nothing is left to poll or to resume

    // A request nobody holds any more is aborted too.
    std::weak_ptr<HttpRequest> w = HttpRequest::Get(server.Url("/slow"));
    EXPECT_TRUE(w.expired());
    EXPECT_EQ(0u, HttpRequest::activeCount());

    // An explicit abort ends a held request as a failure.
    auto held = HttpRequest::Get(server.Url("/slow"));
    Step(2);
    held->Abort();
    EXPECT_TRUE(held->isDone());
    EXPECT_FALSE(held->success());
    EXPECT_EQ("Request aborted", held->error());
    EXPECT_EQ(0u, HttpRequest::activeCount());
}

}  // namespace vbtest

// HTTP requests awaited by routines, on libcurl's multi interface. The net system drives every
// transfer once per frame without blocking; a routine waits with `co_await request`:
//
//   vb::Routine Clock::Fetch() {
//       auto req = vb::HttpRequest::Get(url);   // the transfer starts here
//       co_await req;                           // resumes in the frame the transfer finished
//       if (req->success()) Parse(req->text()); else Debug::LogWarning(req->error());
//   }                                           // the last reference gone: the request is released
//
// The caller owns the request: when the last shared_ptr goes (for example because the routine holding
// it ended early with its object), a transfer still running is aborted and its handle removed.
// Every request has a time-out (10 s by default, for the whole transfer) that ends it as a failure.
// A plain path or a file:// URL reads a file ("Get" of a packaged file); such a read reports the
// response code 200 when it succeeds. Redirects of http(s) requests are followed (up to 10, never
// to a file). Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/routine.h"

namespace vb {

class HttpRequest {
public:
    static constexpr double kDefaultTimeoutSeconds = 10.0;
    static constexpr size_t kMaxBodyBytes = 256u << 20;  // larger responses fail
    using Fields = std::vector<std::pair<std::string, std::string>>;
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static std::shared_ptr<HttpRequest> Get(std::string url, double timeoutSeconds = kDefaultTimeoutSeconds);
    static std::shared_ptr<HttpRequest> Head(std::string url, double timeoutSeconds = kDefaultTimeoutSeconds);
    // An application/x-www-form-urlencoded body of the fields, in their order.
    static std::shared_ptr<HttpRequest> PostForm(std::string url, const Fields& fields,
                                                 double timeoutSeconds = kDefaultTimeoutSeconds);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    bool isDone() const { return done_; }
    // Done, the transfer completed and the response code is 2xx.
    bool success() const { return done_ && error_.empty(); }
    long responseCode() const { return code_; }  // 0 when no response arrived
    // Why it failed: "Request timeout", "Cannot connect to destination host", "HTTP/1.1 404 Not Found", ...
    const std::string& error() const { return error_; }
    // Case-insensitive; repeated headers are joined with ", "; "" when absent.
    std::string GetResponseHeader(std::string_view name) const;
    const Headers& responseHeaders() const { return headers_; }
    const std::string& text() const { return body_; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(body_.data()), body_.size()};
    }
    // Ends a running transfer now, as a failure ("Request aborted").
    void Abort();

    // Runs every transfer as far as it can go without blocking (the net system calls this each frame).
    static void PollAll();
    // Aborts every running transfer (engine shutdown).
    static void AbortAll();
    static size_t activeCount();

    struct Awaiter {
        std::shared_ptr<HttpRequest> req;
        bool await_ready() const noexcept { return !req || req->isDone(); }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };

    struct Impl;

private:
    HttpRequest() = default;
    static std::shared_ptr<HttpRequest> Start(std::string method, std::string url, std::string body,
                                              double timeoutSeconds);
    void Finish(int curlCode);
    void Fail(std::string error);
    void Release();

    std::string method_, url_, body_, error_, statusLine_, postData_;
    Headers headers_;
    long code_ = 0;
    bool done_ = false;
    bool isFile_ = false;
    bool tooLarge_ = false;
    void* easy_ = nullptr;
    char errbuf_[256] = {};
};

inline HttpRequest::Awaiter operator co_await(const std::shared_ptr<HttpRequest>& r) { return {r}; }

}  // namespace vb

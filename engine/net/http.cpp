/*
 * Runs HTTP and file transfers on one libcurl multi handle shared by the process. Start sets up an
 * easy handle, adds it to the multi handle and records the request as active. PollAll advances the
 * transfers, during which the Impl callbacks fill the headers and body, and passes completed ones
 * to Finish. A request ends through Finish or Fail, and both detach its handle through Release, as
 * does the destructor.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <unordered_set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace vb {

namespace {

// The set holds plain pointers that do not own the requests, so dropping the last shared_ptr still
// ends a transfer. Release must take a request out before it is destroyed. The multi handle is
// made on demand and is null again after AbortAll.
struct Client {
    CURLM* multi = nullptr;
    std::unordered_set<HttpRequest*> active;
};

Client& C() {
    static Client* c = new Client();  // lives for the process; requests may outlive any engine
    return *c;
}

CURLM* Multi() {
    Client& c = C();
    if (!c.multi) {
        // The global set-up runs once per process, even though the multi handle can be made again
        // after AbortAll.
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        c.multi = curl_multi_init();
    }
    return c.multi;
}

// Works on ASCII alone and ignores the locale, so name comparisons give the same result
// everywhere.
char LowerAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// Also strips the line ending that curl leaves on each header line. Blank input returns early,
// because there is no first position to cut from.
std::string TrimSpace(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

const char kHex[] = "0123456789ABCDEF";

// application/x-www-form-urlencoded: unreserved characters stay, a space is '+', the rest %XX.
std::string FormEncode(std::string_view s) {
    std::string out;
    // The byte must be unsigned: a negative char would index outside kHex. The byte 0xE9 gives
    // indices 14 and 9, hence "%E9".
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A file path as a file:// URL (every byte but unreserved ones and '/' percent-encoded).
std::string FileUrl(const std::string& path) {
    std::string abs = std::filesystem::absolute(path).lexically_normal().string();
    std::string out = "file://";
    for (unsigned char c : abs) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Accepts a letter followed by letters, digits, '+', '-' or '.' before "://". Anything else,
// including text that starts with "://", is treated by Start as a file path.
bool HasScheme(std::string_view url) {
    size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' ||
                                                                                  c == '-' || c == '.'));
        if (!ok) return false;
    }
    return true;
}

}  // namespace

struct HttpRequest::Impl {
    static size_t OnBody(char* data, size_t size, size_t n, void* user) {
        auto* r = static_cast<HttpRequest*>(user);
        size_t len = size * n;
        // The size is checked before appending, so the body never grows past the limit. The flag
        // lets Finish tell this case from other write errors.
        if (r->body_.size() + len > kMaxBodyBytes) {
            r->tooLarge_ = true;
            return 0;  // ends the transfer with a write error
        }
        r->body_.append(data, len);
        return len;
    }
    // Curl calls this once per header line, including the status line and the blank line that
    // closes the headers; the blank line has no colon and is skipped.
    static size_t OnHeader(char* data, size_t size, size_t n, void* user) {
        auto* r = static_cast<HttpRequest*>(user);
        size_t len = size * n;
        std::string_view line(data, len);
        if (line.starts_with("HTTP/")) {
            // A new response (after a redirect or an interim 1xx): its headers replace the earlier ones.
            r->headers_.clear();
            r->statusLine_ = TrimSpace(line);
        } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
            // Only the first colon separates name from value, so a value holding a time keeps its
            // own colons.
            r->headers_.emplace_back(TrimSpace(line.substr(0, colon)), TrimSpace(line.substr(colon + 1)));
        }
        return len;
    }
};

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, double timeoutSeconds) {
    return Start("GET", std::move(url), {}, timeoutSeconds);
}

std::shared_ptr<HttpRequest> HttpRequest::Head(std::string url, double timeoutSeconds) {
    return Start("HEAD", std::move(url), {}, timeoutSeconds);
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, const Fields& fields, double timeoutSeconds) {
    std::string body;
    for (const auto& [k, v] : fields) {
        // Testing the body works even for an empty field name, since the first field adds at least
        // '='. The fields a="1 2" and b="x&y" give "a=1+2&b=x%26y".
        if (!body.empty()) body += '&';
        body += FormEncode(k);
        body += '=';
        body += FormEncode(v);
    }
    return Start("POST", std::move(url), std::move(body), timeoutSeconds);
}

std::shared_ptr<HttpRequest> HttpRequest::Start(std::string method, std::string url, std::string body,
                                                double timeoutSeconds) {
    // The constructor is private, so make_shared cannot be used here.
    std::shared_ptr<HttpRequest> r(new HttpRequest());
    r->method_ = std::move(method);
    r->url_ = std::move(url);
    r->postData_ = std::move(body);

    std::string target = r->url_;
    if (!HasScheme(target)) {
        // A request that cannot start is still returned, already done and with its error set, so
        // callers check it like any other and need no null test.
        if (target.empty()) {
            r->Fail("Cannot resolve destination host");
            return r;
        }
        target = FileUrl(target);
    }
    // The comparison ignores case, and substr shortens itself for a target of fewer than seven
    // characters.
    r->isFile_ = SameName(target.substr(0, 7), "file://");

    CURL* e = curl_easy_init();
    if (!e) {
        r->Fail("Cannot create a transfer");
        return r;
    }
    // Stored before anything else can fail, so that Fail can free the handle through Release.
    r->easy_ = e;
    // No time-out, or one that is not a number, is the default; a huge one is capped at a day.
    if (!(timeoutSeconds > 0)) timeoutSeconds = kDefaultTimeoutSeconds;
    // Curl takes 0 ms as no time limit, so 0.0004 s, which truncates to 0, is raised to 1 ms.
    long ms = std::max(1L, static_cast<long>(std::min(timeoutSeconds, 86400.0) * 1000.0));
    curl_easy_setopt(e, CURLOPT_URL, target.c_str());
    // Lets PollAll find the request from its curl handle. The pointer stays valid because Release
    // detaches the handle before the object goes.
    curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errbuf_);
    // Keeps curl from using signals for time-outs, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    const std::string agent = Application::identifier() + "/" + Application::version();
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());  // curl keeps a copy
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, r.get());
    if (r->method_ == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (r->method_ == "POST") {
        // Curl does not copy these bytes, so postData_ must stay unchanged until the handle is
        // released. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->postData_.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r->postData_.c_str());
    }
    if (curl_multi_add_handle(Multi(), e) != CURLM_OK) {
        r->Fail("Cannot start the transfer");
        return r;
    }
    // Inserted only after the handle was added, so membership in the set tells Release whether
    // there is something to remove from the multi handle.
    C().active.insert(r.get());
    return r;
}

HttpRequest::~HttpRequest() { Release(); }

// Detaches from the multi handle first and frees the easy handle second, the order curl requires.
// A second call finds easy_ null and does nothing, so Finish, Fail and the destructor can all call
// it.
void HttpRequest::Release() {
    if (!easy_) return;
    CURL* e = static_cast<CURL*>(easy_);
    Client& c = C();
    if (c.active.erase(this) && c.multi) curl_multi_remove_handle(c.multi, e);
    curl_easy_cleanup(e);
    easy_ = nullptr;
}

void HttpRequest::Fail(std::string error) {
    Release();
    // The first outcome stands; a later failure does not overwrite it.
    if (done_) return;
    error_ = std::move(error);
    done_ = true;
}

void HttpRequest::Abort() {
    if (done_) return;
    Fail("Request aborted");
}

// Turns curl's result into code_, error_ and done_. The response code must be read before Release
// frees the handle.
void HttpRequest::Finish(int curlCode) {
    CURL* e = static_cast<CURL*>(easy_);
    long code = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    auto rc = static_cast<CURLcode>(curlCode);
    // The error buffer usually says more than the general text for the code; it starts zeroed, so
    // an untouched buffer reads as empty.
    std::string detail = errbuf_[0] ? std::string(errbuf_) : std::string(curl_easy_strerror(rc));
    std::string err;
    switch (rc) {
        case CURLE_OK:
            // A file transfer has no HTTP status, and without this a successful read would fail
            // the 2xx test below.
            if (isFile_) code = 200;
            // Curl counts a transfer that delivered a 404 page as successful, so the status
            // decides here. The status line is preferred as the message, the bare number is the
            // fallback.
            if (code < 200 || code > 299)
                err = statusLine_.empty() ? "HTTP " + std::to_string(code) : statusLine_;
            break;
        case CURLE_OPERATION_TIMEDOUT: err = "Request timeout"; break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: err = "Cannot resolve destination host"; break;
        case CURLE_COULDNT_CONNECT: err = "Cannot connect to destination host"; break;
        case CURLE_GOT_NOTHING: err = "Received no data in response"; break;
        case CURLE_RECV_ERROR: err = "Failed to receive data"; break;
        case CURLE_SEND_ERROR: err = "Failed to send data"; break;
        case CURLE_FILE_COULDNT_READ_FILE: err = "Cannot read file: " + detail; break;
        case CURLE_TOO_MANY_REDIRECTS: err = "Redirect limit exceeded"; break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR: err = "Unable to complete SSL connection"; break;
        case CURLE_WRITE_ERROR:
            err = tooLarge_ ? "Response too large" : detail;
            break;
        default: err = detail; break;
    }
    code_ = code;
    error_ = std::move(err);
    done_ = true;
    Release();
}

std::string HttpRequest::GetResponseHeader(std::string_view name) const {
    std::string out;
    for (const auto& [k, v] : headers_) {
        if (!SameName(k, name)) continue;
        // Two headers of the same name with values "a" and "b" come back as "a, b".
        if (!out.empty()) out += ", ";
        out += v;
    }
    return out;
}

void HttpRequest::PollAll() {
    Client& c = C();
    if (!c.multi || c.active.empty()) return;
    int running = 0;
    // The body and header callbacks run inside this call.
    curl_multi_perform(c.multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(c.multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        HttpRequest* r = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
        // Copied out before Finish, which removes the handle from the multi handle and so
        // invalidates the message.
        CURLcode result = m->data.result;
        if (r && c.active.count(r)) r->Finish(static_cast<int>(result));
    }
}

void HttpRequest::AbortAll() {
    Client& c = C();
    // Works on a copy, because each Abort erases from the active set and would invalidate an
    // iterator over it.
    std::vector<HttpRequest*> list(c.active.begin(), c.active.end());
    for (HttpRequest* r : list) r->Abort();
    if (c.multi) {
        // By now the aborts have detached the easy handles, as curl expects before this clean-up.
        // The null pointer makes the next Multi() create a new handle.
        curl_multi_cleanup(c.multi);
        c.multi = nullptr;
    }
}

size_t HttpRequest::activeCount() { return C().active.size(); }

void HttpRequest::Awaiter::await_suspend(Routine::Handle h) const {
    // The predicate holds a weak reference, so waiting alone does not keep the request alive. If
    // the request is gone the wait counts as over, and the routine is not left waiting for good.
    std::weak_ptr<HttpRequest> w = req;
    detail::SetWaitPredicate(h, [w] {
        std::shared_ptr<HttpRequest> r = w.lock();
        return !r || r->isDone();
    });
}

namespace {

// Drives the transfers at the start of every frame.
class NetSystem : public EngineSystem {
public:
    void PollEvents() override { HttpRequest::PollAll(); }
    void Shutdown() override { HttpRequest::AbortAll(); }
};
VB_ENGINE_SYSTEM(NetSystem, 15);

}  // namespace

}  // namespace vb

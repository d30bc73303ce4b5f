// A web server on 127.0.0.1 for the game's tests (cpp-httplib on a thread of its own): the internet
// clock at "/api/timezone/Etc/UTC" answers what the test set (a time, a status, a body, or nothing
// until the server goes), and every path answers HEAD requests (the connectivity check).
#pragma once
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vbtest {

// A port of 127.0.0.1 that nothing listens on: connecting to it is refused at once.
inline int RefusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

class LocalServer {
public:
    static constexpr const char* kClockPath = "/api/timezone/Etc/UTC";

    LocalServer() {
        srv_.Get(kClockPath, [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mu_);
            ++clockRequests_;
            if (hold_) cv_.wait_for(lock, std::chrono::seconds(20), [this] { return stopping_; });
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        srv_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            if (req.method != "HEAD") return httplib::Server::HandlerResponse::Unhandled;
            heads_++;
            res.status = 204;
            return httplib::Server::HandlerResponse::Handled;
        });
        // One request per connection, so stopping never waits for an idle keep-alive connection.
        srv_.set_keep_alive_max_count(1);
        port_ = srv_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { srv_.listen_after_bind(); });
    }
    ~LocalServer() {
        {
            std::lock_guard<std::mutex> lock(mu_);
            stopping_ = true;
        }
        cv_.notify_all();
        srv_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::string ClockUrl() const { return Url(kClockPath); }

    // The clock answers {"datetime": text}.
    void SetTime(const std::string& datetime) { SetReply(200, R"({"abbreviation":"UTC","datetime":")" + datetime + R"("})"); }
    void SetReply(int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(mu_);
        status_ = status;
        body_ = body;
    }
    // The clock keeps its answer back until the server goes.
    void Hold(bool hold) {
        std::lock_guard<std::mutex> lock(mu_);
        hold_ = hold;
    }
    int clockRequests() {
        std::lock_guard<std::mutex> lock(mu_);
        return clockRequests_;
    }
    int heads() const { return heads_; }

private:
    httplib::Server srv_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mu_;
    std::condition_variable cv_;
    bool stopping_ = false, hold_ = false;
    int status_ = 200;
    std::string body_ = R"({"datetime":"2025-03-09T12:00:00+00:00"})";
    int clockRequests_ = 0;
    std::atomic<int> heads_{0};
};

}  // namespace vbtest

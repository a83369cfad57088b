#pragma once
// A real HTTP server for tests, on 127.0.0.1 and an ephemeral port only, with a route for every
// way a server can let the game down. It records each request's path and decoded query (in the
// order sent), so tests check exactly what went out.

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/net/TestPictures.h"

namespace rq::test {

using QueryList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string path;
    std::vector<std::pair<std::string, std::string>> query;  // decoded, in order
};

class LoopbackServer {
public:
    static constexpr const char* kDocument = "<gameconfigs><ok/></gameconfigs>";
    static constexpr size_t kHugeBytes = 50u << 20;

    LoopbackServer() {
        // Enough workers that a test can hold many requests open at once.
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        server_.set_keep_alive_max_count(1000);
        Routes();
        server_.set_socket_options([this](int fd) {
            httplib::default_socket_options(fd);
            socket_ = fd;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The library listens with a backlog of 5; tests open dozens of connections at once.
        if (socket_ >= 0) ::listen(socket_, 256);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server that is already running: wait for it (bounded).
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // A text or picture answer at a path of the test's own.
    void Serve(const std::string& path, std::string body, std::string type = "text/xml", int status = 200) {
        std::lock_guard lock(mutex_);
        own_[path] = Own{std::move(body), std::move(type), status, 0};
    }
    // The answer at `path` fails the first `times` requests with 404, then is served.
    void FailFirst(const std::string& path, int times) {
        std::lock_guard lock(mutex_);
        own_[path].failuresLeft = times;
    }

    std::vector<RecordedRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<RecordedRequest> RequestsTo(const std::string& path) const {
        std::vector<RecordedRequest> out;
        for (auto& r : Requests())
            if (r.path == path) out.push_back(r);
        return out;
    }

private:
    struct Own {
        std::string body;
        std::string type = "text/xml";
        int status = 200;
        int failuresLeft = 0;
    };

    void Record(const httplib::Request& req) {
        RecordedRequest r;
        r.path = req.path;
        size_t q = req.target.find('?');
        if (q != std::string::npos) {
            std::string query = req.target.substr(q + 1);
            size_t at = 0;
            while (at <= query.size()) {
                size_t amp = query.find('&', at);
                std::string pair = query.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
                size_t eq = pair.find('=');
                std::string key = pair.substr(0, eq), value = eq == std::string::npos ? "" : pair.substr(eq + 1);
                r.query.emplace_back(httplib::detail::decode_url(key, false),
                                     httplib::detail::decode_url(value, false));
                if (amp == std::string::npos) break;
                at = amp + 1;
            }
        }
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(r));
    }

    // Sleeps up to `ms`, cut short when the server stops; true when it stops.
    bool Hold(int ms) {
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
    }

    void Routes() {
        server_.set_logger([](const httplib::Request&, const httplib::Response&) {});
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            const std::string& p = req.path;
            {
                std::lock_guard lock(mutex_);
                auto it = own_.find(p);
                if (it != own_.end()) {
                    if (it->second.failuresLeft > 0) {
                        --it->second.failuresLeft;
                        res.status = 404;
                        res.set_content("<html>not yet</html>", "text/html");
                        return;
                    }
                    res.status = it->second.status;
                    res.set_content(it->second.body, it->second.type.c_str());
                    return;
                }
            }
            if (p == "/doc" || p == "/echo") {
                res.set_content(kDocument, "text/xml");
            } else if (p == "/404") {
                res.status = 404;
                res.set_content("<html><body><h1>Not Found</h1></body></html>", "text/html");
            } else if (p == "/500") {
                res.status = 500;
                res.set_content("<html><body>Internal Server Error</body></html>", "text/html");
            } else if (p == "/slow") {
                // Answers after the milliseconds asked for.
                int ms = req.has_param("ms") ? std::stoi(req.get_param_value("ms")) : 300;
                if (Hold(ms)) return;
                res.set_content(kDocument, "text/xml");
            } else if (p == "/never") {
                Hold(60 * 1000);
                res.status = 503;
            } else if (p == "/drip") {
                // A byte now and then, never the end: only the whole-request limit stops it.
                res.set_chunked_content_provider("text/xml", [this](size_t, httplib::DataSink& sink) {
                    if (Hold(100)) return false;
                    return sink.write("<", 1);
                });
            } else if (p == "/garbage") {
                std::string junk;
                for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
                res.set_content(junk, "application/octet-stream");
            } else if (p == "/huge") {
                // Streamed without a length, so only the running count can stop it.
                auto sent = std::make_shared<size_t>(0);
                res.set_chunked_content_provider("text/xml", [sent](size_t, httplib::DataSink& sink) {
                    static const std::string block(64 << 10, 'x');
                    if (*sent >= kHugeBytes) {
                        sink.done();
                        return true;
                    }
                    *sent += block.size();
                    return sink.write(block.data(), block.size());
                });
            } else if (p == "/huge-declared") {
                res.set_content_provider(kHugeBytes, "text/xml",
                                         [](size_t offset, size_t length, httplib::DataSink& sink) {
                                             static const std::string block(64 << 10, 'x');
                                             return sink.write(block.data(), std::min(length, block.size()));
                                         });
            } else if (p.rfind("/redirect/", 0) == 0) {
                int hops = std::stoi(p.substr(10));
                res.set_redirect(hops > 1 ? "/redirect/" + std::to_string(hops - 1) : "/doc");
            } else if (p == "/loop") {
                res.set_redirect("/loop");
            } else if (p == "/to-file") {
                res.set_redirect("file:///etc/passwd");
            } else if (p == "/to-gopher") {
                res.set_redirect("gopher://127.0.0.1:70/");
            } else if (p == "/picture.png") {
                res.set_content(MakePng(64, 32), "image/png");
            } else if (p == "/picture.jpg") {
                res.set_content(MakeJpeg(48, 40), "image/jpeg");
            } else if (p == "/truncated.png") {
                std::string png = MakePng(64, 64);
                res.set_content(png.substr(0, png.size() / 2), "image/png");
            } else if (p == "/bomb.png") {
                res.set_content(MakePngClaiming(60000, 60000), "image/png");
            } else if (p == "/bomb.jpg") {
                res.set_content(MakeJpegClaiming(60000, 60000), "image/jpeg");
            } else {
                res.status = 404;
                res.set_content("<html>no such page</html>", "text/html");
            }
        });
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    int socket_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, Own> own_;
    std::vector<RecordedRequest> requests_;
};

// A loopback port nothing listens on: bound, then closed again.
int RefusingPort();

}  // namespace rq::test

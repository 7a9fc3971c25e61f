// TestHttpsServer.h: a loopback HTTPS server for tests of the framework's network parts, with a
// certificate for "localhost"/127.0.0.1 made by the openssl tool in a temporary folder, so
// clients verify the peer against it exactly as they would a real server.
//
// Handlers run on the server's threads: what they record is read through the locked accessors.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace TestSupport {

// A self-signed certificate, removed with the object.
class TestCertificate {
public:
    TestCertificate() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("ww-cert-" + std::to_string(::getpid()) + "-" + std::to_string(Next()));
        std::filesystem::create_directories(folder_);
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost"
            " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
            key() + "' -out '" + cert() + "' >/dev/null 2>&1";
        ok_ = std::system(command.c_str()) == 0 && std::filesystem::exists(cert());
    }
    ~TestCertificate() { std::filesystem::remove_all(folder_); }
    bool ok() const { return ok_; }
    std::string cert() const { return (folder_ / "cert.pem").string(); }
    std::string key() const { return (folder_ / "key.pem").string(); }

private:
    static int Next() {
        static int n = 0;
        return ++n;
    }
    std::filesystem::path folder_;
    bool ok_ = false;
};

class TestHttpsServer {
public:
    using Setup = std::function<void(httplib::SSLServer&)>;

    // Listens on 127.0.0.1 at `port` (0 = any free port).
    TestHttpsServer(const TestCertificate& certificate, const Setup& setup, int port = 0)
        : server_(certificate.cert().c_str(), certificate.key().c_str()) {
        setup(server_);
        port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1")
                          : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
        if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestHttpsServer() { Stop(); }
    void Stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    bool ok() const { return port_ > 0 && server_.is_valid(); }
    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::SSLServer server_;
    int port_ = -1;
    std::thread thread_;
};

// Waits (up to a generous deadline, for a hung worker) until `done` holds.
inline bool WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace TestSupport

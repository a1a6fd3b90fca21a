#pragma once
// quorrin-gravityd run as a program by the tests: a child process, and requests to it over loopback.

#include "query/answer_format.h"
#include "query/request_body.h"
#include "query/statements.h"
#include "service_test_util.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace quorrin::service::test {

inline std::string Program() {
    const char* build = std::getenv("QUORRIN_BUILD_DIR");
    return std::string(build ? build : ".") + "/service/quorrin-gravityd";
}

// A child process with its stdout on a pipe; stderr goes to a file. descriptors: when not 0, its limit
// on open files (soft and hard).
class Child {
public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& cwd,
          const std::string& errFile, rlim_t descriptors = 0) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, STDERR_FILENO);
            if (::chdir(cwd.c_str()) != 0)
                ::_exit(127);
            if (descriptors != 0) {
                const rlimit limit{descriptors, descriptors};
                if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                    ::_exit(127);
            }
            std::vector<char*> argv{const_cast<char*>(Program().c_str())};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            std::vector<char*> envp;
            for (const auto& e : env)
                envp.push_back(const_cast<char*>(e.c_str()));
            envp.push_back(nullptr);
            const std::string program = Program();
            ::execve(program.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~Child() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0)
            ::close(out_);
    }
    // Everything left on stdout until the child closes it (at most 60 s).
    std::string rest() {
        std::string out = std::move(pending_);
        pending_.clear();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            pollfd p{out_, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
                break;
            char c[4096];
            const ssize_t n = ::read(out_, c, sizeof c);
            if (n <= 0)
                break;
            out.append(c, static_cast<std::size_t>(n));
        }
        return out;
    }
    // The first line on stdout, waiting at most 20 s.
    std::string firstLine() { return nextLine(); }
    // The next line on stdout, waiting at most 20 s.
    std::string nextLine() {
        std::string& line = pending_;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            pollfd p{out_, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
                break;
            char c[256];
            const ssize_t n = ::read(out_, c, sizeof c);
            if (n <= 0)
                break;
            line.append(c, static_cast<std::size_t>(n));
        }
        const auto at = line.find('\n');
        std::string first = line.substr(0, at);
        line.erase(0, at == std::string::npos ? line.size() : at + 1);
        return first;
    }
    // Exit code, or -signal.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    void signal(int s) { ::kill(pid_, s); }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
    std::string pending_;
};

// Sends request to the port on loopback; the whole response, once the server closes.
inline std::string Exchange(std::uint16_t port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string response;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        ssize_t n;
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            response.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return response;
}

inline std::string Ask(std::uint16_t port, const std::string& sql, const char* key = kKey,
                const char* answerKey = nullptr, std::string_view field = kRowQueryField) {
    const std::string body = ClientBody(sql, field, key);
    const std::string response =
        Exchange(port, "POST /zizarazu/phpfiles/sql-link.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                       "Content-Type: multipart/form-data, boundary=AaB03x\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + body);
    const auto at = response.find("\r\n\r\n");
    return at == std::string::npos ? std::string()
                                   : OpenMessage(response.substr(at + 4), answerKey ? answerKey : key).value_or("");
}

inline std::string Add(std::uint16_t port, const std::string& location, const std::string& country) {
    return Ask(port, InsertGravitySql(location, 9.8123f, country), test::kKey, nullptr, kQueryField);
}

inline std::uint16_t PortOf(const std::string& line) {
    return line.rfind("listening on 127.0.0.1:", 0) == 0
               ? static_cast<std::uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)))
               : 0;
}

// A run of the program to its end: exit code (or -signal), stdout and stderr.
struct Run {
    int code = -1;
    std::string out, err;
};
inline Run RunProgram(const std::vector<std::string>& args, const std::string& scratchDir) {
    const std::string errFile = scratchDir + "/run.err";
    Run run;
    {
        Child child(args, {}, "/", errFile);
        run.out = child.rest();
        run.code = child.wait();
    }
    if (std::FILE* f = std::fopen(errFile.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            run.err.append(buffer, n);
        std::fclose(f);
    }
    return run;
}

} // namespace quorrin::service::test

// Running the real program from a test: a scratch directory of the test's own, and the program started
// in it with arguments, its error output kept. The test target defines AERODROME_BINARY.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace program_run {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// An empty directory under the system's temporary one, named after the running test and this process.
inline fs::path fresh_test_dir(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "_" + info->name() + "_" + std::to_string(::getpid());
    for (char& c : name) {
        if (c == '/') c = '_';  // parameterised tests' names
    }
    const fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// How to start the program.
struct Launch {
    std::string args;  // split at spaces
    // Set for the program; an empty value unsets it. XDG_DATA_HOME is `dir`/data_home unless set here.
    std::vector<std::pair<std::string, std::string>> env;
    // The largest file the program may make (RLIMIT_FSIZE, with SIGXFSZ ignored): writes beyond it fail
    // with EFBIG, the way a full disk refuses them.
    std::optional<rlim_t> file_size_limit;
    std::optional<uid_t> user;  // run as this user and group (a test run as root playing a plain user)
    unsigned timeout_seconds = 120;
    bool stdout_too = false;  // standard output goes into `err` as well
    std::string binary = AERODROME_BINARY;
    // Called with the program's process id about every 10 ms while it runs (to kill it at some point).
    std::function<void(pid_t)> while_running;
};

// Runs the program in `dir`; standard output is dropped (unless stdout_too) and the error output goes into
// `err` (and `dir`/stderr.txt). The exit status, or -1 if it did not exit (killed, or stopped by the
// timeout).
inline int launch(const fs::path& dir, const Launch& how, std::string& err) {
    std::vector<std::string> words{how.binary};
    std::istringstream split(how.args);
    for (std::string word; split >> word;) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe_fds[1], 2);
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        if (how.stdout_too) {
            ::dup2(2, 1);
        } else {
            ::dup2(::open("/dev/null", O_WRONLY), 1);
        }
        ::setenv("XDG_DATA_HOME", (dir / "data_home").c_str(), 1);  // never the real player's folder
        for (const auto& [name, value] : how.env) {
            if (value.empty()) {
                ::unsetenv(name.c_str());
            } else {
                ::setenv(name.c_str(), value.c_str(), 1);
            }
        }
        if (how.file_size_limit) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = *how.file_size_limit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (how.user && (::setgid(*how.user) != 0 || ::setuid(*how.user) != 0)) ::_exit(126);
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::alarm(how.timeout_seconds);  // kept across exec: a program that hangs is killed
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    err.clear();
    char buffer[4096];
    for (ssize_t n = 0;;) {
        if (how.while_running && child > 0) {
            pollfd readable{pipe_fds[0], POLLIN, 0};
            if (::poll(&readable, 1, 10) == 0) {
                how.while_running(child);
                continue;
            }
        }
        if ((n = ::read(pipe_fds[0], buffer, sizeof buffer)) == 0) break;
        if (n > 0) err.append(buffer, static_cast<size_t>(n));
        if (n < 0 && errno != EINTR) break;
    }
    ::close(pipe_fds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    write_file(dir / "stderr.txt", err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int run_program_in(const fs::path& dir, const std::string& args, std::string& err) {
    Launch how;
    how.args = args;
    return launch(dir, how, err);
}

}  // namespace program_run

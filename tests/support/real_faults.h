// Real refusals of the operating system, for tests of what the game does when a file cannot be written:
// each is made in a child process, so nothing of it reaches the test program itself.
//   in_child(body)            runs body in a child; its failed checks fail the test
//   limit_file_size(n)        files may grow to n bytes only: writes past it fail with EFBIG
//   lift_file_size_limit()    and back to what it was (a disk with room goes in)
//   mount_small_tmpfs(d, n)   a real file system of n bytes on d (real ENOSPC), in a mount namespace of its
//   own become_plain_user()       a test run as root gives up root, so that permissions hold for it
#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace real_faults {

inline constexpr int kSkipped = 77;  // a child that cannot make its fault here exits with this
inline constexpr uid_t kPlainUser = 65534;

// Runs body in a child process; the exit status (0 when its checks held, kSkipped, or 1). A child that
// does not finish in time is killed by its alarm.
template <class Body>
int in_child(Body body, unsigned timeout_seconds = 60) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(timeout_seconds);
        body();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The usual ending of a test run in a child: skipped with the child's reason, or failed.
#define EXPECT_CHILD_PASSED(status)                                                                         \
    do {                                                                                                    \
        const int child_status_ = (status);                                                                 \
        if (child_status_ == ::real_faults::kSkipped) GTEST_SKIP() << "the child could not make its fault"; \
        EXPECT_EQ(child_status_, 0) << "the child's checks failed (see above)";                             \
    } while (0)

inline void limit_file_size(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of the process being killed
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

inline void lift_file_size_limit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// In a child: a private mount namespace (as root, or as a plain user through a user namespace) with a
// tmpfs of `bytes` on `dir`. Where that is not allowed the child says why and exits kSkipped.
inline void mount_small_tmpfs(const std::filesystem::path& dir, size_t bytes) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    bool ok = ::unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) == 0;
    if (ok && uid != 0) {
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    ok = ok && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    const std::string options = "size=" + std::to_string(bytes);
    ok = ok && ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!ok) {
        std::printf("cannot mount a tmpfs here (%s): this test needs root or user namespaces; skipped\n",
                    std::strerror(errno));
        std::fflush(stdout);
        ::_exit(kSkipped);
    }
}

// Fills the file system that holds `dir` to the last byte with a file named `name`.
inline void fill_disk(const std::filesystem::path& dir, const char* name) {
    std::FILE* f = std::fopen((dir / name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    static const char block[512] = {};
    while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
    }
    while (std::fputc(0, f) != EOF && std::fflush(f) == 0) {
    }
    std::fclose(f);
}

inline void become_plain_user() {
    if (::geteuid() != 0) return;
    ASSERT_EQ(::setgid(kPlainUser), 0);
    ASSERT_EQ(::setuid(kPlainUser), 0);
}

}  // namespace real_faults

// Running the real program from a test: a scratch directory of the test's own, and the program started
// in it with arguments, its error output kept. The test target defines AERODROME_BINARY.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

// Runs the program in `dir` with `args` (quoted by the caller where needed); standard output is dropped
// and the error output goes to `dir`/stderr.txt and into `err`. The exit status, or -1 if it did not exit.
inline int run_program_in(const fs::path& dir, const std::string& args, std::string& err) {
    const fs::path err_file = dir / "stderr.txt";
    const std::string command = "cd '" + dir.string() + "' && '" AERODROME_BINARY "' " + args +
                                " >/dev/null 2>'" + err_file.string() + "'";
    const int status = std::system(command.c_str());
    err = read_file(err_file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace program_run

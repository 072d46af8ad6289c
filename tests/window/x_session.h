// A virtual X server of a given size for one test, optionally with a window manager, and the programs
// started on it; everything is stopped (by its own process id) when the session ends.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace x_session {

// The screen's pixels as 0xRRGGBB, rows from the top.
struct Screen {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// The smallest rectangle holding every pixel that is not black (w 0 when there is none).
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
inline Box lit_box(const Screen& s) {
    int x0 = s.width, y0 = s.height, x1 = -1, y1 = -1;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (s.at(x, y) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Starts a program with more environment, its output dropped.
inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env) {
    std::vector<std::string> env_strings(extra_env);
    for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env_strings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for `done` up to `seconds`, looking every 20 ms.
inline bool wait_for(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

class Session {
  public:
    Session(int width, int height, bool window_manager) : width_(width), height_(height) {
        // A display number nobody uses: a server that finds its number taken stops at once.
        for (int n = 100 + getpid() % 500; n < 1000 && !display_; n += 11) {
            const std::string name = ":" + std::to_string(n);
            const pid_t pid =
                spawn({"Xvfb", name, "-screen", "0",
                       std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                      {});
            if (pid < 0) return;
            auto alive = [pid] { return waitpid(pid, nullptr, WNOHANG) == 0; };
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            wait_for([&] { return !alive() || access(socket.c_str(), F_OK) == 0; }, 5);
            if (alive() && access(socket.c_str(), F_OK) == 0) display_ = XOpenDisplay(name.c_str());
            if (display_ && alive()) {
                server_ = pid;
                name_ = name;
            } else {
                if (display_) XCloseDisplay(display_);
                display_ = nullptr;
                stop(pid);
            }
        }
        if (display_ && window_manager) {
            wm_ = spawn({"openbox"}, {"DISPLAY=" + name_});
            wait_for([&] { return manager_runs(); }, 5);
            // It names itself before it has finished starting; a window mapped meanwhile may wait for ever.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
    ~Session() {
        for (const pid_t pid : programs_) stop(pid);
        if (wm_ > 0) stop(wm_);
        if (display_) XCloseDisplay(display_);
        if (server_ > 0) stop(server_);
    }

    bool ok() const { return display_ != nullptr; }
    bool manager_runs() const {
        const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == None) return false;
        Atom type;
        int format;
        unsigned long n = 0, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, AnyPropertyType, &type,
                           &format, &n, &after, &data);
        if (data) XFree(data);
        return n == 1;
    }
    const std::string& name() const { return name_; }

    pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& env) {
        std::vector<std::string> e = env;
        e.push_back("DISPLAY=" + name_);
        const pid_t pid = spawn(args, e);
        if (pid > 0) programs_.push_back(pid);
        return pid;
    }
    // Ends a program started here with SIGTERM and gives its exit status (-1 when it did not exit).
    int end(pid_t pid) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        std::erase(programs_, pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Keys typed on the server as a person would (xdotool's names: n, 2, F12, alt+Return ...).
    void keys(const std::string& names) {
        const pid_t pid = spawn({"xdotool", "key", "--delay", "30", names}, {"DISPLAY=" + name_});
        int status = 0;
        if (pid > 0) waitpid(pid, &status, 0);
    }

    // The program's window (its title begins with "Aerodrome") on the screen, w 0 when there is none.
    Box window_box() const {
        Box found;
        Window id = None;
        find_window(DefaultRootWindow(display_), found, id);
        return found;
    }
    // Whether the keyboard goes to the program's window: a window manager gives a new window the focus a
    // moment after it appears; without one the keys go to the window under the pointer.
    bool keyboard_ready() const {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        Box found;
        Window ours = None;
        find_window(DefaultRootWindow(display_), found, ours);
        return ours != None && (!manager_runs() || focus == ours);
    }

    // Lays a window of the test's own over `box` for a moment: the windows under it must draw it again.
    void cover_for_a_moment(const Box& box) const {
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = WhitePixel(display_, DefaultScreen(display_));
        const Window cover =
            XCreateWindow(display_, DefaultRootWindow(display_), box.x, box.y, static_cast<unsigned>(box.w),
                          static_cast<unsigned>(box.h), 0, CopyFromParent, InputOutput, CopyFromParent,
                          CWOverrideRedirect | CWBackPixel, &a);
        XMapRaised(display_, cover);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        XDestroyWindow(display_, cover);
        XSync(display_, False);
    }

    Screen grab() const {
        Screen s{width_, height_,
                 std::vector<uint32_t>(static_cast<size_t>(width_) * static_cast<size_t>(height_))};
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), 0, 0, static_cast<unsigned>(width_),
                                  static_cast<unsigned>(height_), AllPlanes, ZPixmap);
        if (!image) return s;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x)
                s.pixels[static_cast<size_t>(y * width_ + x)] =
                    static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
        }
        XDestroyImage(image);
        return s;
    }

  private:
    void find_window(Window w, Box& found, Window& id) const {
        char* name = nullptr;
        if (XFetchName(display_, w, &name) && name) {
            const bool ours = std::string(name).rfind("Aerodrome", 0) == 0;
            XFree(name);
            XWindowAttributes a;
            Window child;
            int x = 0, y = 0;
            if (ours && XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable &&
                XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child)) {
                found = {x, y, a.width, a.height};
                id = w;
                return;
            }
        }
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, w, &root, &parent, &children, &count)) return;
        for (unsigned i = 0; i < count && found.w == 0; ++i) find_window(children[i], found, id);
        if (children) XFree(children);
    }

    static void stop(pid_t pid) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }

    int width_, height_;
    Display* display_ = nullptr;
    std::string name_;
    pid_t server_ = -1, wm_ = -1;
    std::vector<pid_t> programs_;
};

}  // namespace x_session

// Starts a program and reports when its top-level windows appear on the X
// display, by the map events of the root's children, not by polling.
//   startup_watch [-t seconds] TITLE... -- PROGRAM [ARGUMENTS...]
// Prints "exec <µs>" (taken in the child just before exec) and then
// "<TITLE> <µs>" for the first mapping of a top-level window with that name,
// all on CLOCK_MONOTONIC. Once every title has shown, the program is stopped
// (SIGTERM, then SIGKILL after 10 s).
// Exits 0 when every title showed, 1 on a timeout or when the program ended
// first, 2 on a usage or display error.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

int64_t NowMicros() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// A window may be gone before its events reach us; that is no error here.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

struct Names {
  Atom netWmName, utf8String;
};

// The window's _NET_WM_NAME, else its WM_NAME, else "".
std::string NameOf(Display* display, const Names& names, Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(display, window, names.netWmName, 0, 1024, False, names.utf8String, &type,
                         &format, &count, &after, &data) == Success &&
      data && type == names.utf8String) {
    name.assign(reinterpret_cast<char*>(data), count);
  }
  if (data) XFree(data);
  if (!name.empty()) return name;
  char* plain = nullptr;
  if (XFetchName(display, window, &plain) && plain) {
    name = plain;
    XFree(plain);
  }
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  double timeoutSeconds = 30;
  std::vector<std::string> titles;
  int at = 1;
  for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
    if (std::strcmp(argv[at], "-t") == 0 && at + 1 < argc) {
      timeoutSeconds = std::atof(argv[++at]);
    } else {
      titles.emplace_back(argv[at]);
    }
  }
  if (titles.empty() || at + 1 >= argc) {
    std::fprintf(stderr, "usage: startup_watch [-t seconds] TITLE... -- PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  char** command = argv + at + 1;

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup_watch: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(&IgnoreErrors);
  const Window root = DefaultRootWindow(display);
  const Names names{XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False)};
  // The program's top-levels are the root's children: their creation and
  // mapping come as the root's substructure events.
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  // The child sends its exec moment through a pipe that closes on exec.
  int moment[2];
  if (pipe2(moment, O_CLOEXEC) != 0) return 2;
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    close(moment[0]);
    const int64_t now = NowMicros();
    if (write(moment[1], &now, sizeof now) != sizeof now) _exit(127);
    execvp(command[0], command);
    std::perror("startup_watch: exec");
    _exit(127);
  }
  close(moment[1]);
  int64_t execAt = 0;
  if (read(moment[0], &execAt, sizeof execAt) != sizeof execAt) return 2;
  close(moment[0]);
  std::printf("exec %lld\n", static_cast<long long>(execAt));

  std::set<Window> mapped;
  std::set<std::string> pending(titles.begin(), titles.end());
  auto check = [&](Window window, int64_t when) {
    if (!mapped.count(window)) return;
    const std::string name = NameOf(display, names, window);
    if (pending.erase(name)) std::printf("%s %lld\n", name.c_str(), static_cast<long long>(when));
  };

  const int64_t deadline = execAt + int64_t(timeoutSeconds * 1e6);
  int status = 0;
  bool ended = false;
  while (!pending.empty()) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const int64_t when = NowMicros();
      switch (event.type) {
        case CreateNotify:
          // Qt may name the window only after mapping it: follow its names.
          if (event.xcreatewindow.parent == root) {
            XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
          }
          break;
        case MapNotify:
          mapped.insert(event.xmap.window);
          check(event.xmap.window, when);
          break;
        case UnmapNotify:
          mapped.erase(event.xunmap.window);
          break;
        case DestroyNotify:
          mapped.erase(event.xdestroywindow.window);
          break;
        case PropertyNotify:
          if (event.xproperty.atom == XA_WM_NAME || event.xproperty.atom == names.netWmName) {
            check(event.xproperty.window, when);
          }
          break;
      }
    }
    if (pending.empty()) break;
    if (waitpid(child, &status, WNOHANG) == child) {
      ended = true;
      break;
    }
    const int64_t left = deadline - NowMicros();
    if (left <= 0) break;
    pollfd x{ConnectionNumber(display), POLLIN, 0};
    poll(&x, 1, static_cast<int>(std::min<int64_t>(left / 1000 + 1, 50)));
  }
  std::fflush(stdout);
  if (!ended) {
    // TERM first, so a profiler running the program can still write its data.
    kill(child, SIGTERM);
    for (int i = 0; i < 200 && waitpid(child, &status, WNOHANG) != child; ++i) usleep(50000);
    if (waitpid(child, &status, WNOHANG) == 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
  }
  for (const auto& title : pending)
    std::fprintf(stderr, "startup_watch: no window \"%s\"\n", title.c_str());
  XCloseDisplay(display);
  return pending.empty() ? 0 : 1;
}

// Before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "tests/e2e_linux/dialog_reader.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {
// read_dialog.py's NUL-ended strings; `what` is its optional last argument.
std::vector<std::string> Read(const XSession& session, const std::string& program,
                              double timeoutSeconds, const char* what) {
    std::vector<std::string> texts;
    int fds[2];
    if (pipe(fds) != 0) return texts;
    const std::string seconds = std::to_string(timeoutSeconds);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Only standard output goes into the pipe; the script's standard error stays the test's
        // own.
        dup2(fds[1], 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", session.bus.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", session.runtimeDir.c_str(), 1);
        // A null `what` itself ends the argument list, so the script then gets two arguments, and
        // three with "buttons".
        execl(KINORA_ATSPI_PYTHON, KINORA_ATSPI_PYTHON, KINORA_READ_DIALOG, program.c_str(),
              seconds.c_str(), what, static_cast<char*>(nullptr));
        // Reached only when execl fails; 127 makes the parent's status check below report it.
        _exit(127);
    }
    // While the parent held this write end open, the read loop would never meet the end of the
    // output.
    close(fds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    // Waited for only after the pipe is drained: a child blocked on a full pipe would never exit.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "no active dialog of " << program << " on the accessibility bus within "
                      << timeoutSeconds << " s; there were:\n"
                      << out;
        return texts;
    }
    // "ERROR\0OK\0" gives "ERROR" (at 0, end 5), then "OK" (at 6, end 8); an empty string between
    // two NULs is kept, and anything after the last NUL is dropped.
    for (size_t at = 0, end; (end = out.find('\0', at)) != std::string::npos; at = end + 1)
        texts.push_back(out.substr(at, end - at));
    return texts;
}
}  // namespace

std::vector<std::string> ReadDialog(const XSession& session, const std::string& program,
                                    double timeoutSeconds) {
    return Read(session, program, timeoutSeconds, nullptr);
}

std::vector<std::string> ReadDialogButtons(const XSession& session, const std::string& program,
                                           double timeoutSeconds) {
    return Read(session, program, timeoutSeconds, "buttons");
}

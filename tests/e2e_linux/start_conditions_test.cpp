// The native programs under what may surround their start: standard streams closed, a request to
// end before the question is up, and fonts that lack one character of the question.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e_linux/unshown_box.h"
#include "tests/e2e_linux/x_session.h"
#include "tests/support/programs.h"

namespace {
const char* const Question = StartupCaptionText;

std::string PathOf(const char* program) { return std::string(KINORA_PROGRAM_DIR "/") + program; }

class StartConditions : public testing::Test {
protected:
    void TearDown() override {
        // A test that ended while the server was stopped gives it back running.
        if (x.serverPid) kill(x.serverPid, SIGCONT);
        KillIfRunning(pid);
        StopXSession(x);
        for (const std::string& path : made) std::filesystem::remove_all(path);
    }
    // From now on every window made on the display is counted.
    void CountNewWindows() {
        XSelectInput(x.connection, DefaultRootWindow(x.connection), SubstructureNotifyMask);
        XSync(x.connection, False);
    }
    int NewWindows() {
        XSync(x.connection, False);
        int count = 0;
        XEvent event;
        while (XCheckTypedEvent(x.connection, CreateNotify, &event)) ++count;
        return count;
    }
    std::string Made(const std::string& name) {
        made.push_back(RunFilePath(name));
        return made.back();
    }

    XSession x;
    pid_t pid = 0;
    std::vector<std::string> made;
};

// What a descriptor of a process is: the file it names, and how it was opened.
struct Descriptor {
    std::string file;
    int access;  // O_RDONLY, O_WRONLY or O_RDWR; -1 when it is not open
};

Descriptor DescriptorOf(pid_t process, int descriptor) {
    const std::string proc = "/proc/" + std::to_string(process);
    char target[256] = {};
    const ssize_t length =
        readlink((proc + "/fd/" + std::to_string(descriptor)).c_str(), target, sizeof target - 1);
    if (length < 0) return {"(not open)", -1};
    std::ifstream info(proc + "/fdinfo/" + std::to_string(descriptor));
    std::string word;
    while (info >> word)
        if (word == "flags:") {
            std::string flags;
            info >> flags;
            return {target, static_cast<int>(std::strtol(flags.c_str(), nullptr, 8)) & O_ACCMODE};
        }
    return {target, -1};
}

// Started with standard input, output and error closed, the program has each of them open on
// /dev/null, for reading and writing, once it asks its question: no file it opened later (the
// display's connection, the pipe of its end requests) took one of their numbers.
TEST_F(StartConditions, WithoutStandardStreamsEachIsDevNullOnceItAsks) {
    ASSERT_TRUE(StartXSession(x, 640, 480));
    pid = StartProgramWithoutStandardStreams(x, PathOf("kinora"));
    ASSERT_NE(WaitForWindow(x, Question), 0u) << "the question did not come";
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        const Descriptor seen = DescriptorOf(pid, descriptor);
        EXPECT_EQ(seen.file, "/dev/null") << "descriptor " << descriptor;
        EXPECT_EQ(seen.access, O_RDWR) << "descriptor " << descriptor << " on " << seen.file;
    }
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(pid, 3), 0);
}

// The signals a process catches, from /proc; empty when it has ended.
std::string CaughtSignals(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigCgt:", 0) == 0) return line.substr(7);
    return "";
}

// Whether the process has ended, leaving it to be reaped with its status.
bool Ended(pid_t process) {
    siginfo_t info = {};
    return waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == process;
}

bool Catches(pid_t process, int signal) {
    const std::string mask = CaughtSignals(process);
    return !mask.empty() && (std::strtoull(mask.c_str(), nullptr, 16) >> (signal - 1) & 1) != 0;
}

struct EarlyRequest {
    const char* name;
    int signal;
    bool sdlBoxes;  // the box would be SDL's, not the desktop's dialog
};

void PrintTo(const EarlyRequest& r, std::ostream* out) { *out << r.name; }

class RequestBeforeTheQuestion : public StartConditions,
                                 public testing::WithParamInterface<EarlyRequest> {};

// A request to end that comes while the program starts, once it listens for requests and before
// its question is up, ends it as a request at the question does: with 0, silently, and without
// a box (the desktop's dialog or SDL's) or any other window made. The X server is held stopped meanwhile, so that the program
// can show nothing before the request has come.
TEST_P(RequestBeforeTheQuestion, EndsWithZeroAndNoBoxIsMade) {
    ASSERT_TRUE(StartXSession(x, 640, 480));
    CountNewWindows();
    ASSERT_EQ(kill(x.serverPid, SIGSTOP), 0);
    const std::string err = Made("early-request-stderr");
    // GTK told to use a backend it does not have, and no zenity on PATH: SDL's own box.
    const std::vector<std::string> sdlBoxes = {"GDK_BACKEND=none",
                                               "PATH=" + RunFilePath("no-programs")};
    pid = StartProgram(x, PathOf("kinora"),
                       GetParam().sdlBoxes ? sdlBoxes : std::vector<std::string>{}, err);
    for (int i = 0; i < 500 && !Ended(pid) && !Catches(pid, GetParam().signal); ++i) Pause(0.02);
    ASSERT_TRUE(Catches(pid, GetParam().signal))
        << "the program did not come to listen for requests: caught signals \""
        << CaughtSignals(pid) << "\", exit code " << WaitForExit(pid, 0.1);
    kill(pid, GetParam().signal);
    ASSERT_EQ(kill(x.serverPid, SIGCONT), 0);
    EXPECT_EQ(WaitForExit(pid, 3), 0);
    EXPECT_EQ(NewWindows(), 0) << "a window was made after the request";
    EXPECT_EQ(ReadFile(err), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, RequestBeforeTheQuestion,
                         testing::Values(EarlyRequest{"desktop_dialog_hangup", SIGHUP, false},
                                         EarlyRequest{"desktop_dialog_terminate", SIGTERM, false},
                                         EarlyRequest{"sdl_box_terminate", SIGTERM, true}),
                         [](const testing::TestParamInfo<EarlyRequest>& info) {
                             return std::string(info.param.name);
                         });

// The characters of a UTF-8 text, which the tests' own texts are.
std::vector<unsigned> CodePoints(const std::string& text) {
    std::vector<unsigned> points;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) point = point << 6 | (text[i + k] & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

// A font file of the system's that has every one of these characters; empty when none has.
std::string FontWith(const std::vector<unsigned>& points) {
    std::ostringstream command;
    command << KINORA_FC_LIST " ':charset=" << std::hex;
    for (const unsigned point : points) command << point << ' ';
    command << "' file";
    FILE* list = popen(command.str().c_str(), "r");
    if (!list) return "";
    char line[4096] = {};
    const bool found = std::fgets(line, sizeof line, list) != nullptr;
    pclose(list);
    if (!found) return "";
    std::string file = line;
    return file.substr(0, file.find(':'));
}

// A font configuration whose only font is made from `font` with these characters and the
// printable ASCII ones (the buttons' words) alone; its cache is its own. False when the font
// could not be made.
bool FontConfiguration(const std::string& directory, const std::string& font,
                       const std::string& characters, std::string* path) {
    std::filesystem::create_directories(directory + "/fonts");
    const std::string made = directory + "/fonts/subset.ttf";
    const pid_t tool = fork();
    if (tool == 0) {
        const std::string text = "--text=" + characters, output = "--output-file=" + made;
        execl(KINORA_PYFTSUBSET, KINORA_PYFTSUBSET, font.c_str(), "--font-number=0", text.c_str(),
              "--unicodes=U+0020-007E", output.c_str(), nullptr);
        _exit(127);
    }
    if (WaitForExit(tool, 60) != 0 || !std::filesystem::exists(made)) return false;
    *path = directory + "/fonts.conf";
    std::ofstream(*path) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << directory
                         << "/fonts</dir>\n  <cachedir>" << directory
                         << "/cache</cachedir>\n</fontconfig>\n";
    return true;
}

// With a font of every character of the question and its caption, and no other, the desktop's
// dialog asks it. With the same font less one character of the question, the dialog would show a
// box in that character's place: nobody is asked, the question and its answer, No, go to
// standard error, and the chart opens in a window, as after No.
TEST_F(StartConditions, AFontLackingOneCharacterOfTheQuestionLeavesItUnshown) {
    const std::string question = LongQuestionText;
    std::vector<unsigned> points = CodePoints(question);
    for (const unsigned point : CodePoints(Question)) points.push_back(point);
    const std::string font = FontWith(points);
    ASSERT_FALSE(font.empty()) << "no font has every character of the question and its caption";
    const std::string missing = "运";
    const size_t at = question.find(missing);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(question.find(missing, at + 1), std::string::npos);
    ASSERT_EQ(std::string(Question).find(missing), std::string::npos);
    const std::string all = question + Question;
    std::string whole, lacking;
    ASSERT_TRUE(FontConfiguration(Made("whole-font"), font, all, &whole));
    ASSERT_TRUE(FontConfiguration(Made("lacking-font"), font,
                                  std::string(all).erase(at, missing.size()), &lacking));
    ASSERT_TRUE(StartXSession(x, 1024, 768));
    pid = StartProgram(x, PathOf("kinora"), {"FONTCONFIG_FILE=" + whole});
    EXPECT_NE(WaitForWindow(x, Question), 0u) << "with the whole font the question is unseen";
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(pid, 3), 0);
    const std::string err = Made("lacking-font-stderr");
    pid = StartProgram(x, PathOf("kinora"), {"FONTCONFIG_FILE=" + lacking}, err);
    const Window chart = WaitForChart(x, pid);
    ASSERT_NE(chart, 0u) << "no chart: the question waits, shown with a character missing; "
                         << TopLevelWindows(x, Question).size() << " question windows";
    EXPECT_TRUE(TopLevelWindows(x, Question).empty());
    EXPECT_FALSE(IsFullScreen(x, chart));
    PressKey(x, chart, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
    EXPECT_TRUE(ReportsUnshownBox(ReadFile(err), Question, question, "No"));
}
}  // namespace

// Runs under Wine beside a Kinora program and drives it as a person would: it answers the
// boxes by their buttons, finds the chart window, reads its style, size and pixels, presses
// keys, minimises and restores it, asks it to close and reads the exit code.
//   driver.exe <scenario> <program name> <program path>
#include <windows.h>
// These need the names of windows.h.
#include <psapi.h>
#include <shellapi.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/picture_landmarks.h"
#include "tests/support/programs.h"

namespace {
// Raised by Check alone. Scenario turns a nonzero count into result 1, so a failed resource check
// made before the launch also fails the run.
int g_failures = 0;

// Takes a printf format and its values. It records the failure and returns, so a caller whose next
// steps need the missing thing has to return by itself. The line is flushed at once, so it is out
// even if the driver is later stopped.
void Check(bool ok, const char* what, ...) {
    if (ok) return;
    ++g_failures;
    va_list args;
    va_start(args, what);
    std::printf("FAIL: ");
    std::vprintf(what, args);
    std::printf("\n");
    std::fflush(stdout);
    va_end(args);
}

// Filled by Launch. Its process handle stays open to the end of the driver, since the exit code
// and the "has it ended" tests are read through it.
PROCESS_INFORMATION g_process;
// Tells the program's windows from those of other processes in Visit and CountChart.
DWORD g_pid;

// The program's window class: its chart windows are found by it and the process, whatever their
// titles.
const char ChartClass[] = "OpenGL";

// Handles the driver's own window messages for a while; true once the program has ended.
bool Pump(DWORD ms) {
    // The tick count wraps around, and so may this sum; only the difference between end and now is
    // used below.
    const DWORD end = GetTickCount() + ms;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        // Read once per round: the same value decides whether time is left and how long to wait. A
        // second reading could pass the end and turn the unsigned difference into a huge wait.
        const DWORD now = GetTickCount();
        // Tested before the time limit, so Pump(0) still empties the queue once and reports a
        // program that has ended.
        if (WaitForSingleObject(g_process.hProcess, 0) == WAIT_OBJECT_0) return true;
        // The signed difference stays right over a wrap: with now at 0xFFFFFFF0 and 50 ms to go,
        // end is 0x22 and end - now is 50. Once now is past end, it is negative.
        if (static_cast<LONG>(end - now) <= 0) return false;
        // Wakes early for the program's end or for a message, then goes round again; the loop
        // above has emptied the queue before each wait.
        MsgWaitForMultipleObjects(1, &g_process.hProcess, FALSE, end - now, QS_ALLINPUT);
    }
}

// A desktop always has some other window: the one that becomes active when the chart window
// is minimised. It stays clear of the 640 x 480 area the chart is read from.
HWND g_ownWindow;

// The display changes announced to every top-level window, the driver's among them, as each
// program's own request was granted: the last one's mode, and how many there have been.
struct DisplayChange {
    // Compared with g_announcementsChecked to tell a new announcement from one already checked.
    int count;
    DWORD width, height, bits;
};
DisplayChange g_announced;

// Runs while the driver handles its messages, chiefly in Pump. WM_DISPLAYCHANGE carries the depth
// in wParam, the width in the low word of lParam and the height in its high word; it is then
// passed on like the others.
LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DISPLAYCHANGE)
        g_announced = {g_announced.count + 1, LOWORD(lParam), HIWORD(lParam),
                       static_cast<DWORD>(wParam)};
    return DefWindowProcA(window, message, wParam, lParam);
}

// Called before Launch, so the window is already there to receive the first display change the
// program causes. Its corner at (700, 600) lies right of and below the 640 x 480 area.
void OpenOwnWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = OwnWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KinoraDriver";
    RegisterClassA(&wc);
    g_ownWindow = CreateWindowExA(0, wc.lpszClassName, "Kinora test driver",
                                  WS_OVERLAPPED | WS_VISIBLE, 700, 600, 200, 100, nullptr,
                                  nullptr, wc.hInstance, nullptr);
}

bool Launch(const char* path) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    // The quotes keep a path with spaces in it one argument. The string is a local copy because
    // CreateProcessA takes a writable command line.
    std::string commandLine = std::string("\"") + path + "\"";
    if (!CreateProcessA(path, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &g_process))
        return false;
    g_pid = g_process.dwProcessId;
    return true;
}

// Carries the conditions into EnumWindows and the result out of it, by the address passed as
// LPARAM.
struct Search {
    const char* className;
    const wchar_t* title;  // null: any
    // A window to pass over, such as the one a toggle is about to replace; null passes over none.
    HWND exclude;
    HWND found;
};

// Returning FALSE stops the enumeration at the first match. EnumWindows then returns FALSE as
// well, so the caller reads `found` and not that result.
BOOL CALLBACK Visit(HWND window, LPARAM param) {
    Search* s = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // A window that exists but is not yet shown is skipped, so a wait goes on until the program
    // has made it visible.
    if (pid != g_pid || window == s->exclude || !IsWindowVisible(window)) return TRUE;
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (std::strcmp(className, s->className) == 0 && (!s->title || wcscmp(title, s->title) == 0)) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

// Searches first and pumps after, so a window already there is found at once. The limit counts
// pumps of 50 ms, 400 searches for the default 20000, and not the clock. Null means either that
// time ran out or that the program ended.
HWND WaitForWindow(const char* className, const wchar_t* title, HWND exclude = nullptr,
                   DWORD timeoutMs = 20000) {
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        Search s = {className, title, exclude, nullptr};
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
        if (s.found) return s.found;
        if (Pump(50)) return nullptr;
    }
    return nullptr;
}

// "#32770" is the system's class for dialog boxes, message boxes among them. A null caption
// accepts whichever box the program shows.
HWND WaitForBox(const wchar_t* caption) { return WaitForWindow("#32770", caption); }
// After a toggle the old window is passed as `exclude`; without it the old one, if still visible,
// could be taken for the new.
HWND WaitForChart(HWND exclude = nullptr) { return WaitForWindow(ChartClass, nullptr, exclude); }

// Unlike Visit, it counts hidden windows too and returns TRUE throughout, so a leftover chart
// window is counted even when it cannot be seen.
BOOL CALLBACK CountChart(HWND window, LPARAM count) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (pid == g_pid && std::strcmp(className, ChartClass) == 0) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int ChartWindows() {
    int count = 0;
    EnumWindows(CountChart, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The counters start at zero, so a failed reading gives 0.
SIZE_T WorkingSet() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    K32GetProcessMemoryInfo(g_process.hProcess, &counters, sizeof counters);
    return counters.WorkingSetSize;
}

// The control with id 0xFFFF holds a message box's text. The wide call reads it without passing
// through the ANSI code page, as the question's comparison needs. At most 511 characters are kept.
std::wstring BoxTextW(HWND box) {
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    return text;
}

// The same control read through the ANSI code page, enough for the plain ASCII texts it is
// compared with.
std::string BoxTextA(HWND box) {
    char text[512] = {};
    GetDlgItemTextA(box, 0xFFFF, text, 512);
    return text;
}

// The length -1 has the terminator converted too. The text and its terminator must fit in 512
// units.
std::wstring Wide(const char* utf8) {
    wchar_t text[512] = {};
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text, 512);
    return text;
}

// Used only to print text. A UTF-16 unit takes up to 3 bytes, so 170 units fit in the buffer
// whatever they are.
std::string Utf8(const std::wstring& text) {
    char bytes[512] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
    return bytes;
}

// Posts the message a clicked button sends to its box. Posting returns at once, while sending
// would hold the driver until the program had handled it.
void Press(HWND box, int button) {
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

// Posts a key press with a repeat count of 1 and no release after it, so by its messages the
// program sees the key stay down. The minimise scenario depends on this.
void Key(HWND window, WPARAM key) { PostMessageW(window, WM_KEYDOWN, key, 1); }

// The exit code, or -1 when the program is still running after the timeout.
int ExitCode(DWORD timeoutMs) {
    // Pump is true as soon as the program ends, so the timeout is an upper limit and not a fixed
    // delay.
    if (!Pump(timeoutMs)) return -1;
    DWORD code = 0;
    GetExitCodeProcess(g_process.hProcess, &code);
    return static_cast<int>(code);
}

// Presses a box's button and waits for the chart window that it leads to.
HWND AnswerForChart(HWND box, int button) {
    Press(box, button);
    HWND window = WaitForChart();
    Check(window != nullptr, "no chart window");
    return window;
}

// A program still running after ten seconds is reported as exit code -1.
void ExpectExit(int expected, const char* after) {
    const int code = ExitCode(10000);
    Check(code == expected, "%s: exit code %d, expected %d", after, code, expected);
}

// dmSize has to be set before the call. If the call fails, the size and depth stay zero and a
// comparison with a real mode fails.
DEVMODEA DisplayMode() {
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return mode;
}

// Zero for `bits` leaves the depth unchecked, for places where the depth read by another process
// is not dependable.
void CheckDisplay(DWORD width, DWORD height, DWORD bits, const char* when) {
    const DEVMODEA mode = DisplayMode();
    Check(mode.dmPelsWidth == width && mode.dmPelsHeight == height &&
              (bits == 0 || mode.dmBitsPerPel == bits),
          "%s: display is %lux%lux%lu, expected %lux%lux%lu", when, mode.dmPelsWidth,
          mode.dmPelsHeight, mode.dmBitsPerPel, width, height, bits);
}

// The mode the program was granted, as announced since the last check: at least one change
// there must have been, the last one to this mode.
int g_announcementsChecked = 0;

void CheckAnnounced(DWORD width, DWORD height, DWORD bits, const char* when) {
    // Handles the announcements already waiting, so that g_announced is up to date before it is
    // read.
    Pump(0);
    const DisplayChange last = g_announced;
    // With two changes announced and none checked, 2 > 0 passes and the mark moves to 2; the next
    // check then needs a count of at least 3.
    Check(last.count > g_announcementsChecked, "%s: no display change was announced", when);
    Check(last.width == width && last.height == height && last.bits == bits,
          "%s: the display change announced was to %lux%lux%lu, expected %lux%lux%lu", when,
          last.width, last.height, last.bits, width, height, bits);
    // Moved on even when a check above failed, so an old announcement cannot satisfy the next
    // check.
    g_announcementsChecked = last.count;
}

// The question every program asks first: its caption and text read back as characters, the
// same on every ANSI code page.
HWND CheckQuestion(const TestProgram& program) {
    // Accepts any caption, so that a wrong one is reported below as differing and not as a missing
    // box.
    HWND box = WaitForBox(nullptr);
    Check(box != nullptr, "no start-up question");
    if (!box) return nullptr;
    wchar_t caption[64] = {};
    GetWindowTextW(box, caption, 64);
    const std::wstring text = BoxTextW(box);
    std::printf("question read back under code page %u: caption \"%s\", text \"%s\"\n", GetACP(),
                Utf8(caption).c_str(), Utf8(text).c_str());
    Check(caption == Wide(StartupCaptionText), "question caption differs");
    Check(text == Wide(program.question), "question text differs");
    Check(GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO), "question lacks Yes and No");
    return box;
}

void CheckWindowStyle(HWND window, bool popup) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    if (popup) {
        Check((style & WS_POPUP) != 0, "full screen window is not WS_POPUP (style %08lx)", style);
        // WS_CAPTION is made of two bits, WS_BORDER among them, so both must be set for a caption;
        // a border alone does not fail here.
        Check((style & WS_CAPTION) != WS_CAPTION, "full screen window has a caption");
    } else {
        // WS_OVERLAPPED itself is zero and cannot be tested, so the absence of WS_POPUP is checked
        // beside the other bits.
        Check((style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW && !(style & WS_POPUP),
              "window is not WS_OVERLAPPEDWINDOW (style %08lx)", style);
    }
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    Check(std::strcmp(className, ChartClass) == 0, "class is %s", className);
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    Check(title == Wide(ChartTitleText), "title is %s", Utf8(title).c_str());
    RECT client = {};
    GetClientRect(window, &client);
    Check(client.right == 640 && client.bottom == 480, "client area is %ldx%ld", client.right,
          client.bottom);
    // Outer and client size both being 640 x 480 also shows that the full screen window has no
    // frame.
    if (popup) {
        RECT outer = {};
        GetWindowRect(window, &outer);
        Check(outer.left == 0 && outer.top == 0 && outer.right == 640 && outer.bottom == 480,
              "full screen window covers (%ld,%ld)-(%ld,%ld)", outer.left, outer.top, outer.right,
              outer.bottom);
    }
}

// The client area as the screen shows it: RGB, rows from the top; empty when it cannot be read.
std::vector<uint8_t> ScreenPicture(HWND window, int width, int height) {
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    // Copies from the screen and not from the window's own DC, so the picture is what is visible,
    // including whatever covers the window.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<uint8_t> rgb;
    if (bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY)) {
            const uint8_t* bgra = static_cast<const uint8_t*>(bits);
            rgb.resize(size_t(width) * height * 3);
            // Each 32-bit pixel is stored blue, green, red and an unused byte: 10 20 30 0 becomes
            // 30 20 10. Rows of 4-byte pixels have no padding, so one index runs through the whole
            // picture.
            for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
                rgb[i * 3] = bgra[i * 4 + 2];
                rgb[i * 3 + 1] = bgra[i * 4 + 1];
                rgb[i * 3 + 2] = bgra[i * 4];
            }
        }
        // A bitmap cannot be deleted while a DC has it selected, so the previous one goes back
        // first.
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return rgb;
}

// The picture's landmarks: each curve's peak, the sky and the axes, as every level checks them.
void CheckPicture(HWND window, const TestProgram& program) {
    // Gives the program time to draw after its window appears, while the driver's own window goes
    // on answering messages.
    Pump(700);
    const std::vector<uint8_t> rgb = ScreenPicture(window, 640, 480);
    Check(!rgb.empty(), "the screen cannot be read");
    if (rgb.empty()) return;
    // Each fault counts as a failure of its own. It is printed through "%s" so that a percent sign
    // in it is not read as a format.
    for (const std::string& fault :
         PictureFaults(*program.variant, {rgb.data(), 640, 480, 3}, PictureColor::Yellow))
        Check(false, "%s", fault.c_str());
}

// The value of one attribute in the first element of that name, or "" when there is none.
std::string Attribute(const std::string& xml, const char* element, const char* name) {
    // A plain text search, not an XML parser. The space after the name keeps a longer element name
    // from matching, and also means that an element without attributes is not found.
    const size_t open = xml.find(std::string("<") + element + " ");
    if (open == std::string::npos) return "";
    const std::string tag = xml.substr(open, xml.find('>', open) - open);
    // The space before the name keeps an attribute whose name merely ends the same way from
    // matching. In <a xlevel="1" level="2"> the key for level finds 2. The value must be in double
    // quotes.
    const std::string key = std::string(" ") + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    return tag.substr(from, tag.find('"', from) - from);
}

// The manifest as Windows reads it: run as the user who starts it, as a 32-bit x86 program.
void CheckManifest(const char* path) {
    // Mapped as data: the program's code does not run, and its resources can still be read.
    HMODULE module = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // A program's own manifest has resource id 1. A null from one step is passed down to `loaded`,
    // so a single check covers the three.
    HRSRC resource = module ? FindResourceA(module, MAKEINTRESOURCEA(1), RT_MANIFEST) : nullptr;
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    Check(loaded != nullptr, "%s has no manifest", path);
    if (loaded) {
        // Resource data has no terminator, so the string is built with the resource's size.
        const std::string xml(static_cast<const char*>(LockResource(loaded)),
                              SizeofResource(module, resource));
        const std::string level = Attribute(xml, "requestedExecutionLevel", "level");
        Check(level == "asInvoker", "manifest asks for execution level '%s'", level.c_str());
        const std::string uiAccess = Attribute(xml, "requestedExecutionLevel", "uiAccess");
        Check(uiAccess == "false", "manifest asks for uiAccess '%s'", uiAccess.c_str());
        int identities = 0;
        for (size_t at = xml.find("<assemblyIdentity "); at != std::string::npos;
             at = xml.find("<assemblyIdentity ", at + 1)) {
            ++identities;
            // Attribute reads the first element of a name; cutting the text at `at` makes each
            // identity in turn the first.
            const std::string architecture =
                Attribute(xml.substr(at), "assemblyIdentity", "processorArchitecture");
            Check(architecture == "x86", "manifest assembly %d is for '%s'", identities,
                  architecture.c_str());
        }
        Check(identities == 2, "manifest names %d assemblies, not the program and one it uses",
              identities);
    }
    if (module) FreeLibrary(module);
}

// What the shell shows of the executable: its icon and its version information, looked up
// through the translation the block declares, as the shell's property page does.
void CheckShellResources(const char* path, const TestProgram& program) {
    // With index -1 the call extracts nothing and returns the number of icons.
    Check(ExtractIconExA(path, -1, nullptr, nullptr, 0) >= 1, "%s has no icon", path);
    CheckManifest(path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    std::string info(size, '\0');
    // Size is 0 when there is no version resource; it is tested first so that the empty buffer is
    // not read into.
    Check(size && GetFileVersionInfoA(path, 0, size, &info[0]), "%s has no version", path);
    if (!size) return;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root block "\\" is the fixed part. The pointers VerQueryValueA gives back point into
    // `info`, which must outlive them.
    Check(VerQueryValueA(&info[0], "\\", reinterpret_cast<void**>(&fixed), &length) &&
              length == sizeof *fixed && fixed->dwSignature == 0xFEEF04BD,
          "no fixed version information");
    if (!fixed) return;
    WORD* translation = nullptr;
    // One translation is two 16-bit words, language then code page, hence 4 bytes.
    Check(VerQueryValueA(&info[0], "\\VarFileInfo\\Translation",
                         reinterpret_cast<void**>(&translation), &length) &&
              length == 4,
          "%s declares %u bytes of translations, not one", path, length);
    if (!translation) return;
    // US English, in Unicode: the strings are written in UTF-16.
    Check(translation[0] == 0x0409 && translation[1] == 1200, "translation is %04x/%u",
          translation[0], translation[1]);
    char version[32];
    // The version's four parts are packed two to a DWORD and the last is left out: 0x00010002 and
    // 0x00030000 give "1.2.3".
    std::snprintf(version, sizeof version, "%d.%d.%d", HIWORD(fixed->dwFileVersionMS),
                  LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS));
    const std::string exe = std::string(program.name) + ".exe";
    const struct {
        const char* name;
        const char* expected;  // null: any text that is not empty
    } strings[] = {{"CompanyName", "Kinora"},         {"FileDescription", nullptr},
                   {"FileVersion", version},          {"InternalName", program.name},
                   {"OriginalFilename", exe.c_str()}, {"ProductName", "Kinora"},
                   {"ProductVersion", version}};
    for (const auto& string : strings) {
        char key[96];
        // The block's name is both words in hexadecimal: 0x0409 and 1200 (0x4b0) give
        // \StringFileInfo\040904b0\CompanyName.
        std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\%s", translation[0],
                      translation[1], string.name);
        char* value = nullptr;
        const bool found =
            VerQueryValueA(&info[0], key, reinterpret_cast<void**>(&value), &length) && value;
        Check(found, "no %s", key);
        if (!found) continue;
        if (string.expected)
            Check(std::strcmp(value, string.expected) == 0, "%s is '%s', expected '%s'", key, value,
                  string.expected);
        else
            Check(*value != '\0', "%s is empty", key);
    }
}

int Scenario(const std::string& scenario, const TestProgram& program) {
    const DEVMODEA before = DisplayMode();
    HWND question = CheckQuestion(program);
    if (!question) return 1;

    if (scenario == "window") {
        HWND window = AnswerForChart(question, IDNO);
        if (!window) return 1;
        CheckWindowStyle(window, false);
        CheckPicture(window, program);
        Key(window, VK_F1);
        HWND full = WaitForChart(window);
        Check(full != nullptr, "no full screen window after F1");
        if (!full) return 1;
        Check(!IsWindow(window), "the old window is still there");
        CheckWindowStyle(full, true);
        // The toggled window asks for 16 bits. Wine 8's virtual desktop tells every other
        // process its own depth, Wine 10 the one granted; both announce the granted one.
        CheckDisplay(640, 480, 0, "after F1");
        CheckAnnounced(640, 480, 16, "after F1");
        CheckPicture(full, program);
        Key(full, VK_F1);
        HWND again = WaitForChart(full);
        Check(again != nullptr, "no window after the second F1");
        if (!again) return 1;
        CheckWindowStyle(again, false);
        CheckDisplay(before.dmPelsWidth, before.dmPelsHeight, 0, "back in a window");
        CheckAnnounced(before.dmPelsWidth, before.dmPelsHeight, before.dmBitsPerPel,
                       "back in a window");
        Key(again, VK_ESCAPE);
        ExpectExit(0, "ESC");
    } else if (scenario == "fullscreen") {
        HWND window = AnswerForChart(question, IDYES);
        if (!window) return 1;
        CheckWindowStyle(window, true);
        CheckDisplay(640, 480, 32, "full screen");
        CheckAnnounced(640, 480, 32, "full screen");
        CheckPicture(window, program);
        PostMessageW(window, WM_CLOSE, 0, 0);
        ExpectExit(0, "close request");
        CheckDisplay(before.dmPelsWidth, before.dmPelsHeight, before.dmBitsPerPel, "after exit");
        CheckAnnounced(before.dmPelsWidth, before.dmPelsHeight, before.dmBitsPerPel, "after exit");
    } else if (scenario == "fallback-yes" || scenario == "fallback-no") {
        Press(question, IDYES);
        HWND fallback = WaitForBox(Wide(FallbackCaption).c_str());
        Check(fallback != nullptr, "no fallback question");
        if (!fallback) return 1;
        Check(BoxTextA(fallback) == FallbackQuestion, "fallback text is '%s'",
              BoxTextA(fallback).c_str());
        if (scenario == "fallback-yes") {
            HWND window = AnswerForChart(fallback, IDYES);
            if (!window) return 1;
            CheckWindowStyle(window, false);
            CheckPicture(window, program);
            Key(window, VK_ESCAPE);
            ExpectExit(0, "ESC");
        } else {
            Press(fallback, IDNO);
            HWND notice = WaitForBox(L"ERROR");
            Check(notice != nullptr, "no closing notice");
            if (!notice) return 1;
            Check(BoxTextA(notice) == ClosingNotice, "notice is '%s'", BoxTextA(notice).c_str());
            Check(ChartWindows() == 0, "%d chart windows beside the notice", ChartWindows());
            Press(notice, IDOK);
            ExpectExit(1, "declined fallback");
        }
    } else if (scenario == "minimise") {
        HWND window = AnswerForChart(question, IDNO);
        if (!window) return 1;
        ShowWindow(window, SW_MINIMIZE);
        // Windows hands the activation on when the active window is minimised; Wine keeps it
        // there, so the driver's window takes it, as a click on it would.
        SetForegroundWindow(g_ownWindow);
        Pump(500);
        Check(IsIconic(window) && GetForegroundWindow() != window, "the window was not minimised");
        Key(window, VK_ESCAPE);  // held down from here on
        Check(ExitCode(1500) == -1, "ESC while minimised ended the program");
        ShowWindow(window, SW_RESTORE);
        ExpectExit(0, "restored with ESC held");
    } else if (scenario == "soak") {
        HWND window = AnswerForChart(question, IDNO);
        if (!window) return 1;
        SIZE_T after50 = 0;
        for (int toggle = 1; toggle <= 500; ++toggle) {
            Key(window, VK_F1);
            HWND next = WaitForChart(window);
            Check(next != nullptr && !IsWindow(window), "toggle %d: no single new window", toggle);
            if (!next) return 1;
            window = next;
            if (toggle == 50) after50 = WorkingSet();
        }
        const SIZE_T after500 = WorkingSet();
        std::printf("working set after 50 toggles %lu kB, after 500 %lu kB\n",
                    static_cast<unsigned long>(after50 / 1024),
                    static_cast<unsigned long>(after500 / 1024));
        Check(after500 < after50 + 8 * 1024 * 1024, "the working set grew");
        Check(ChartWindows() == 1, "%d chart windows", ChartWindows());
        CheckWindowStyle(window, false);
        CheckPicture(window, program);
        Key(window, VK_ESCAPE);
        ExpectExit(0, "ESC");
    } else {
        std::printf("unknown scenario %s\n", scenario.c_str());
        return 2;
    }
    return g_failures ? 1 : 0;
}
}  // namespace

// Exits with 0 for a pass, 1 for a failure and 2 when the arguments are wrong or the program
// cannot be started.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::printf("usage: driver <scenario> <program name> <program path>\n");
        return 2;
    }
    const TestProgram* program = TestProgramNamed(argv[2]);
    OpenOwnWindow();
    // Reads the file before it is launched; a failure here is counted and the scenario still runs.
    if (program) CheckShellResources(argv[3], *program);
    if (!program || !Launch(argv[3])) {
        std::printf("cannot start %s\n", argv[3]);
        return 2;
    }
    const int result = Scenario(argv[1], *program);
    // A passing scenario leaves the program ended by itself. One still running is stopped so that
    // it does not outlive the driver, and the run fails whatever the scenario returned.
    if (WaitForSingleObject(g_process.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(g_process.hProcess, 99);
        // Printed only when no failure has been, so that the log gives a reason for the result.
        if (!g_failures) std::printf("FAIL: the program was still running\n");
        return 1;
    }
    std::printf("%s %s %s (code page %u)\n", result == 0 ? "PASS" : "FAIL", argv[1], argv[2],
                GetACP());
    return result;
}

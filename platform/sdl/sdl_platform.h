#pragma once

// The SDL2 layer of the Win32 subset, for the native Linux programs, over the shared core's rules
// (platform/core/layer.h). One line each; the reasons are beside the code in the file named.
// It implements:
// - the core's hooks: a window is an SDL window, its events the messages (windows.cpp, keys.cpp)
// - GL contexts: SDL's OpenGL contexts over Mesa's GL (gl_context.cpp)
// - boxes: GTK's dialog, else SDL's box; texts as UTF-8 (gtk_dialog.cpp, message_box.cpp)
// - a display mode: the mode of SDL's full-screen window (display_mode.cpp)
// - a named X screen's modes, set by the layer itself (SdlUseNamedXScreen, x_screen_mode.cpp)
// - the desktop's mode given back however the program ends (mode_keeper_start.cpp)
// - the process: entry, ending, a lost display (entry.cpp, end_request.cpp, display_lost.cpp)
// It lacks:
// - mode changes of depth: the display's own serves every request (display_mode.cpp)
// - more than one display: display 0, the screen DISPLAY names, is the one (x_screen.cpp)
#include <SDL.h>

#include <string>

#include "platform/core/layer.h"
#include "platform/win32.h"

// The SDL window of a window handle (or of a device context, which is its window); null for
// what is not a live window.
SDL_Window* SdlWindowOf(HWND window);
SDL_Window* SdlWindowOf(const CoreWindow* window);

// The display mode that the next full-screen window takes; false when none was asked for.
bool SdlPendingDisplayMode(SDL_DisplayMode* mode);

// Starts, once, the process that gives the X display its desktop's mode back when the program
// ends, however it ends (kinora-mode-keeper); where it cannot start, SDL's own restoring is all.
void SdlStartModeKeeper();

// The SDL message box kind (error, warning, information) of a box's MB_ICON... flags.
Uint32 SdlMessageBoxKind(UINT type);

// Shows a box whose caption and text are UTF-8, with MB_YESNO or MB_OK buttons, as the desktop's
// dialog, or as SDL's box where GTK cannot open the display; returns IDYES, IDNO or IDOK. A box
// that cannot be shown writes its words to stderr and answers as a person who did not agree
// would: IDNO, or IDOK.
int SdlMessageBox(const char* utf8Text, const char* utf8Caption, UINT type);

// Shows SDL's box in a process of its own, a fresh image of kinora-box (beside the program in
// the build, in ../libexec/kinora once installed), so that a request to end, while it waits,
// takes the box down and ends the program at once; where no process can be made it is shown in
// the program, and a request then ends the program from its signal handler with `endedWith`.
// Answered gives the button; otherwise `why` says why the box could not be shown, or how its
// process ended before an answer (its box goes with it).
enum class SdlBoxEnd { Answered, NotShown, ProcessEnded };
SdlBoxEnd SdlShowBoxInOwnProcess(const SDL_MessageBoxData& box, int endedWith, int* button,
                                 std::string* why);
// SDL_ShowMessageBox under a UTF-8 locale, whatever locale the environment names.
int SdlShowBoxInUtf8Locale(const SDL_MessageBoxData& box, int* button);
// The path of a helper program of the layer: beside the program in the build, in
// ../libexec/kinora once installed; empty where there is none.
std::string SdlHelperPath(const char* name);

// A picture compiled into the program: 8-bit RGBA, rows from the top.
struct SdlIconImage {
    int width;
    int height;
    const unsigned char* rgba;
};
// Each program's own icon, generated from app/icons when it is built.
extern const SdlIconImage ProgramIcon;
// Every window created from now on shows this icon.
void SdlUseProgramIcon(const SdlIconImage& icon);
const SdlIconImage* SdlProgramIcon();  // null before SdlUseProgramIcon
void SdlShowProgramIcon(SDL_Window* window);

// Virtual-key code of an SDL key, or 0 for keys the program has no name for.
WPARAM SdlVirtualKey(SDL_Keycode key);

// Whether the Wayland display that WAYLAND_DISPLAY names offers a seat: a keyboard, pointer or
// touch screen to use the program with.
enum class WaylandSeat { Offered, Absent, Unreachable };
WaylandSeat WaylandDisplaySeat();

// Why the host refused what a Win32 call asked of it: one line on standard error, what failed and
// SDL's reason, beside the program's own box.
void SdlReportHostFailure(const char* what);

// A display connection that breaks while the program runs ends it with 1, saying which display
// was lost. Xlib's handler is the process's one, for SDL's connection and GTK's alike: it is set
// again after GTK has set its own.
void SdlWatchXDisplay();
// GTK's Wayland connection breaking ends the program so too, in place of GDK's own words.
void SdlWatchGdkDisplay();
// SDL's box is shown on a connection of its own, in processes of its own, and SDL tells the
// loss of that connection as a failure of its own: there the loss writes a byte on the box's
// descriptor (box_request.h), and the program ends as for a loss of its own connection.
[[noreturn]] void SdlEndXDisplayLost();
// Ends the program so when `window`'s Wayland connection has broken, which SDL tells as a quit.
void SdlEndIfWaylandDisplayLost(SDL_Window* window);

// What the command line asks for: CommandLineRuns to run the program, or the exit code once the
// help, the version or why the line is refused has been written.
const int CommandLineRuns = -1;
int SdlCommandLine(int argc, char** argv);

// Descriptors 0 to 2 that the program was started without are opened on /dev/null. Called first
// of all, before anything opens a file.
void SdlOpenMissingStandardStreams();
// On the way out, standard output that could not all be written (the help to a full disk) ends
// the program with 1 and a word on standard error. Called before anything else uses atexit, so
// that it runs last.
void SdlCheckStandardOutputAtExit();

// Whether the limits on open files and address space leave the program enough, once it has
// raised what its hard limits allow; where not, says which limit stops it. From then on a crash
// says how near those limits it came.
bool SdlLimitsSuffice();

// Where DISPLAY names a screen other than 0, SDL is kept to that screen, as the dialogs are.
// Called before SDL_Init.
void SdlUseNamedXScreen();
// Whether SDL is on X11 and kept so to a screen other than 0.
bool SdlOnNamedXScreen();
// There the mode is the named screen's, set through RandR at once (SDL cannot set it): a
// DISP_CHANGE_ code, and the screen's own mode back.
LONG SdlChangeXScreenMode(const CoreDisplayMode& mode);
void SdlRestoreXScreenMode();

// SIGHUP, SIGTERM, SIGINT and SIGQUIT become a request to end, as ESC is; 1.5 s after the first,
// the process ends at once with the request's exit code, whatever its frame is doing.
void SdlCatchEndRequests();
bool SdlEndRequested();
// Readable once an end has been requested.
int SdlEndRequestDescriptor();
// True once, at the first look after an end has been requested.
bool SdlTakeEndRequest();
// Ends the program at once with `exitCode`, with the display's mode given back: 0 as after ESC,
// or 1 where the program was already telling of a failure.
[[noreturn]] void SdlEndNow(int exitCode);

// Looks at an installation under Wine as a person at the machine would:
//   installer_probe.exe shortcut <file.lnk>...   the program each shortcut starts, its working
//                                                folder and its icon, as the shell reads them
//   installer_probe.exe run <command line>       runs the command; a message box it shows is
//                                                read back and closed with OK; then its exit code
// Prints UTF-8 lines "key=value".
#include <windows.h>
// These need the names of windows.h.
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {
std::string Utf8(const wchar_t* text) {
    char bytes[2048] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
    return bytes;
}

bool Shortcut(const char* path) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    IPersistFile* file = nullptr;
    wchar_t widePath[MAX_PATH] = {};
    MultiByteToWideChar(CP_UTF8, 0, path, -1, widePath, MAX_PATH);
    bool ok = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
              SUCCEEDED(file->Load(widePath, STGM_READ));
    if (ok) {
        wchar_t target[MAX_PATH] = {}, folder[MAX_PATH] = {}, icon[MAX_PATH] = {};
        int iconIndex = 0;
        ok = link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH) == S_OK &&
             SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH)) &&
             SUCCEEDED(link->GetIconLocation(icon, MAX_PATH, &iconIndex));
        if (ok)
            std::printf("shortcut=%s\ntarget=%s\nfolder=%s\nicon=%s\nicon index=%d\n", path,
                        Utf8(target).c_str(), Utf8(folder).c_str(), Utf8(icon).c_str(),
                        iconIndex);
    }
    if (file) file->Release();
    link->Release();
    return ok;
}

DWORD g_pid;

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (pid == g_pid && IsWindowVisible(window) && std::strcmp(className, "#32770") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

int Run(char* commandLine) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::printf("FAIL: cannot start %s\n", commandLine);
        return 2;
    }
    g_pid = process.dwProcessId;
    // A box is answered once; the command has two minutes to end.
    bool answered = false;
    for (int waited = 0; waited < 120000; waited += 50) {
        if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) break;
        HWND box = nullptr;
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
        if (box && !answered) {
            wchar_t caption[256] = {}, text[1024] = {};
            GetWindowTextW(box, caption, 256);
            GetDlgItemTextW(box, 0xFFFF, text, 1024);
            std::printf("box caption=%s\nbox text=%s\n", Utf8(caption).c_str(), Utf8(text).c_str());
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            answered = true;
        }
    }
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &code);
    if (code == STILL_ACTIVE) TerminateProcess(process.hProcess, 99);
    std::printf("exit code=%lu\n", code);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "shortcut") == 0) {
        if (FAILED(CoInitialize(nullptr))) return 2;
        int result = 0;
        for (int i = 2; i < argc; ++i)
            if (!Shortcut(argv[i])) {
                std::printf("FAIL: %s is no shortcut the shell can read\n", argv[i]);
                result = 1;
            }
        CoUninitialize();
        return result;
    }
    if (argc >= 3 && std::strcmp(argv[1], "run") == 0) {
        // The command line as it was given, past "run ".
        char* rest = std::strstr(GetCommandLineA(), " run ");
        if (!rest) return 2;
        return Run(rest + 5);
    }
    std::printf("usage: installer_probe shortcut <file.lnk>... | run <command line>\n");
    return 2;
}

// A stand-in for the host program in end-to-end tests (never shipped): opens
// one top-level window per title and logs what the windows are asked to do,
// so that a test can see which windows the program asked to close, and in
// which order.
//
//   test_host.exe [--log FILE] [TITLE...]
//
// Without titles it reads them from titles.txt beside itself (UTF-8, one per
// line): the program starts the host with empty parameters. The log is FILE,
// else the file the environment variable KELB_TEST_HOST_LOG names, else
// test_host.log beside the executable. Each event is appended as one UTF-8
// line of TAB-separated fields, written in one call so that several hosts can
// share a log:
//
//   start  PID  EXE_PATH
//   open   PID  HWND  TITLE
//   close  PID  HWND  TITLE      WM_SYSCOMMAND SC_CLOSE: logged, then the window is destroyed
//   wm_close PID HWND TITLE      WM_CLOSE (a test cleaning up): the same
//   exit   PID                   the last window is gone
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

std::wstring g_log;
int g_windows = 0;

std::string Utf8(const std::wstring& s) {
    if (s.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring Wide(const std::string& s) {
    if (s.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

std::wstring ExePath() {
    wchar_t path[MAX_PATH * 4] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    return std::wstring(path, n);
}

std::wstring BesideExe(const wchar_t* name) {
    std::wstring path = ExePath();
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

void Log(const std::wstring& event, const std::wstring& rest) {
    // FILE_APPEND_DATA alone: every write goes to the end, whoever else appends.
    HANDLE f = CreateFileW(g_log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    std::string line = Utf8(event + L"\t" + std::to_wstring(GetCurrentProcessId()) + (rest.empty() ? L"" : L"\t" + rest)) + "\n";
    DWORD written = 0;
    WriteFile(f, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(f);
}

std::wstring Describe(HWND hwnd) {
    wchar_t title[512] = {};
    GetWindowTextW(hwnd, title, 512);
    return std::to_wstring(reinterpret_cast<uintptr_t>(hwnd)) + L"\t" + title;
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SYSCOMMAND:
            if ((wp & 0xFFF0) == SC_CLOSE) {
                Log(L"close", Describe(hwnd));
                DestroyWindow(hwnd);
                return 0;
            }
            break;
        case WM_CLOSE:
            Log(L"wm_close", Describe(hwnd));
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            if (--g_windows == 0) {
                Log(L"exit", L"");
                PostQuitMessage(0);
            }
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

std::vector<std::wstring> TitlesFromFile(const std::wstring& path) {
    std::vector<std::wstring> titles;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return titles;
    std::string bytes;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(f, buf, sizeof buf, &n, nullptr) && n > 0) bytes.append(buf, n);
    CloseHandle(f);
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    size_t from = 0;
    while (from < bytes.size()) {
        size_t end = bytes.find('\n', from);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) titles.push_back(Wide(line));
        from = end + 1;
    }
    return titles;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    std::vector<std::wstring> titles;
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"--log" && i + 1 < argc) g_log = argv[++i];
        else titles.emplace_back(argv[i]);
    }
    LocalFree(argv);
    if (g_log.empty()) {
        wchar_t env[MAX_PATH * 4] = {};
        DWORD n = GetEnvironmentVariableW(L"KELB_TEST_HOST_LOG", env, MAX_PATH * 4);
        g_log = n > 0 && n < MAX_PATH * 4 ? std::wstring(env, n) : BesideExe(L"test_host.log");
    }
    if (titles.empty()) titles = TitlesFromFile(BesideExe(L"titles.txt"));
    Log(L"start", ExePath());
    if (titles.empty()) {
        Log(L"exit", L"");
        return 2;
    }

    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"KelbTestHost";
    RegisterClassW(&wc);
    int offset = 0;
    for (const std::wstring& title : titles) {
        // Created and shown one after another: the last one ends up on top.
        HWND hwnd = CreateWindowExW(0, wc.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW, 40 + offset, 40 + offset,
                                    360, 120, nullptr, nullptr, instance, nullptr);
        if (!hwnd) continue;
        ++g_windows;
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
        Log(L"open", Describe(hwnd));
        offset += 30;
    }
    if (g_windows == 0) {
        Log(L"exit", L"");
        return 1;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

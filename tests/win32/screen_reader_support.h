#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// Reading the window as screen readers do. What the program gives Windows' annotation service
// (CAccPropServices), which Wine's oleacc leaves unimplemented, goes in this test program to a
// stand-in that keeps it; a name read here takes the annotation first, as Windows' oleacc does
// for MSAA and UI Automation clients alike.

// What Narrator or NVDA reads as a control's name: its annotated name, else its MSAA name
// (get_accName; an empty caption has none and reads as nothing).
std::wstring AccessibleName(HWND control);

// The live setting annotated on the control (UI Automation's: 0 off, 1 polite, 2 assertive).
std::optional<long> AnnotatedLiveSetting(HWND control);

// What screen readers are told through live regions while this lives: each
// EVENT_OBJECT_LIVEREGIONCHANGED the program raises, heard as NVDA and Narrator hear it (a
// WinEvent hook, called as the thread handles its messages), with what the region reads and
// where the focus is at that moment. One at a time.
class LiveRegionListener {
  public:
    struct Heard {
        HWND region;
        std::wstring name;
        HWND focus;
    };

    LiveRegionListener();
    ~LiveRegionListener();
    LiveRegionListener(const LiveRegionListener&) = delete;
    LiveRegionListener& operator=(const LiveRegionListener&) = delete;

    bool Listening() const { return hook_ != nullptr; }
    const std::vector<Heard>& HeardSoFar() const { return heard_; }
    // Only the names, in the order heard.
    std::vector<std::wstring> Names() const;
    void Clear() { heard_.clear(); }

  private:
    static void CALLBACK OnLiveRegionChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object,
                                             LONG child, DWORD, DWORD);

    HWINEVENTHOOK hook_ = nullptr;
    std::vector<Heard> heard_;
};

#pragma once

#include <oleacc.h>
#include <windows.h>

#include <string_view>

// UI Automation's LiveSetting property, which oleacc also takes as an annotation; its values are
// UI Automation's LiveSetting: Off 0, Polite 1, Assertive 2. mingw-w64's headers lack both.
inline constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

// What screen readers read of a control beyond what Windows finds itself, given through the
// annotation service of Microsoft Active Accessibility (IAccPropServices), which the standard
// accessible objects of Windows' controls read for MSAA and UI Automation clients alike: a name
// other than the control's text, or a live setting. The service is made on first use, loading
// COM only then rather than at start-up. Where it is missing, or does not implement annotation
// (Wine's oleacc answers E_NOTIMPL), nothing is annotated and nothing else is tried again.
//   AccessibleAnnotations annotations;
//   annotations.SetName(cell, L"13日 日曜日");  // read instead of "13"
class AccessibleAnnotations {
  public:
    AccessibleAnnotations() = default;
    ~AccessibleAnnotations();
    AccessibleAnnotations(const AccessibleAnnotations&) = delete;
    AccessibleAnnotations& operator=(const AccessibleAnnotations&) = delete;

    // The name read for the control; an empty one gives it back its own (its text).
    void SetName(HWND control, std::wstring_view name);
    // Screen readers read out the control's name, once the current speech ends, whenever it is
    // signalled as changed (EVENT_OBJECT_LIVEREGIONCHANGED).
    void SetPoliteLiveRegion(HWND control);

  private:
    IAccPropServices* Service();
    // Lets the service go when it answered E_NOTIMPL (Wine's oleacc), so that nothing is
    // annotated from then on; any other answer keeps it.
    void DropServiceIfNotImplemented(HRESULT result);

    HMODULE ole32_ = nullptr;
    bool comStarted_ = false;
    bool tried_ = false;
    IAccPropServices* service_ = nullptr;
};

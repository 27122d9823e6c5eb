#include "accessible_annotations.h"

#include <objbase.h>

#include <string>

namespace {

constexpr LONG kPolite = 1;  // kLiveSettingProperty's Polite
// oleacc's CLSID_AccPropServices, IID_IAccPropServices and PROPID_ACC_NAME, spelt out here so
// that the program need not link oleacc's import library for three constants.
constexpr GUID kAccPropServicesClass = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kAccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kNameProperty = {
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};

template <typename Function>
Function Entry(HMODULE module, const char* name) {
    // Through the one function type that converts to any other without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

AccessibleAnnotations::~AccessibleAnnotations() {
    if (service_ != nullptr) {
        service_->Release();
    }
    if (comStarted_) {
        Entry<decltype(&CoUninitialize)>(ole32_, "CoUninitialize")();
    }
    if (ole32_ != nullptr) {
        FreeLibrary(ole32_);
    }
}

IAccPropServices* AccessibleAnnotations::Service() {
    if (tried_) {
        return service_;
    }
    tried_ = true;
    // Loaded now rather than imported: COM is not wanted before the window is on the screen.
    ole32_ = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (ole32_ == nullptr) {
        return nullptr;
    }
    const auto initialise = Entry<decltype(&CoInitializeEx)>(ole32_, "CoInitializeEx");
    const auto create = Entry<decltype(&CoCreateInstance)>(ole32_, "CoCreateInstance");
    if (initialise == nullptr || create == nullptr) {
        return nullptr;
    }
    // The thread may have its COM already (S_FALSE, or another model): either serves.
    const HRESULT started = initialise(nullptr, COINIT_APARTMENTTHREADED);
    comStarted_ = SUCCEEDED(started);
    void* service = nullptr;
    if (SUCCEEDED(create(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER,
                         kAccPropServicesInterface, &service))) {
        service_ = static_cast<IAccPropServices*>(service);
    }
    return service_;
}

void AccessibleAnnotations::DropServiceIfNotImplemented(HRESULT result) {
    if (result == E_NOTIMPL && service_ != nullptr) {
        service_->Release();
        service_ = nullptr;
    }
}

void AccessibleAnnotations::SetName(HWND control, std::wstring_view name) {
    IAccPropServices* service = Service();
    if (service == nullptr) {
        return;
    }
    const auto object = static_cast<DWORD>(OBJID_CLIENT);
    if (name.empty()) {
        DropServiceIfNotImplemented(
            service->ClearHwndProps(control, object, CHILDID_SELF, &kNameProperty, 1));
    } else {
        const std::wstring text(name);
        DropServiceIfNotImplemented(
            service->SetHwndPropStr(control, object, CHILDID_SELF, kNameProperty, text.c_str()));
    }
}

void AccessibleAnnotations::SetPoliteLiveRegion(HWND control) {
    IAccPropServices* service = Service();
    if (service == nullptr) {
        return;
    }
    VARIANT setting{};  // zeroed as VariantInit would, without oleaut32
    setting.vt = VT_I4;
    setting.lVal = kPolite;
    DropServiceIfNotImplemented(service->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT),
                                                     CHILDID_SELF, kLiveSettingProperty, setting));
}

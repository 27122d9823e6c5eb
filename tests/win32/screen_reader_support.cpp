#include "screen_reader_support.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <map>

#include "accessible_annotations.h"

namespace {

// What one control (its client object) was annotated with.
struct Annotation {
    std::optional<std::wstring> name;
    std::optional<long> liveSetting;
};

LiveRegionListener* listening = nullptr;

std::map<HWND, Annotation>& Annotations() {
    static std::map<HWND, Annotation> annotations;
    return annotations;
}

bool IsClient(DWORD object, DWORD child) {
    return object == static_cast<DWORD>(OBJID_CLIENT) && child == CHILDID_SELF;
}

// The annotation service as far as this program uses it: properties of a window's client
// object, set, or cleared. Everything else is refused, so that a new use shows up here.
class AnnotationService final : public IAccPropServices, public IClassFactory {
  public:
    // IUnknown, for both interfaces: a single static object.
    HRESULT WINAPI QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IAccPropServices) {
            *object = static_cast<IAccPropServices*>(this);
        } else if (iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }

    // IClassFactory
    HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        *object = nullptr;
        return outer != nullptr ? CLASS_E_NOAGGREGATION : QueryInterface(iid, object);
    }
    HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

    // IAccPropServices
    HRESULT WINAPI SetHwndProp(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                               VARIANT value) override {
        if (!IsClient(object, child) || property != kLiveSettingProperty || value.vt != VT_I4) {
            return E_INVALIDARG;
        }
        Annotations()[window].liveSetting = value.lVal;
        return S_OK;
    }
    HRESULT WINAPI SetHwndPropStr(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                                  LPCWSTR text) override {
        if (!IsClient(object, child) || property != PROPID_ACC_NAME || text == nullptr) {
            return E_INVALIDARG;
        }
        Annotations()[window].name = text;
        return S_OK;
    }
    HRESULT WINAPI ClearHwndProps(HWND window, DWORD object, DWORD child,
                                  const MSAAPROPID* properties, int count) override {
        if (!IsClient(object, child)) {
            return E_INVALIDARG;
        }
        for (int i = 0; i < count; ++i) {
            if (properties[i] == PROPID_ACC_NAME) {
                Annotations()[window].name.reset();
            } else if (properties[i] == kLiveSettingProperty) {
                Annotations()[window].liveSetting.reset();
            } else {
                return E_INVALIDARG;
            }
        }
        return S_OK;
    }
    HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                 AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                     AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                      AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override {
        return E_NOTIMPL;
    }
};

// The stand-in, registered for the whole test program before its first test.
class AnnotationServiceEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        CoInitialize(nullptr);
        ASSERT_EQ(
            CoRegisterClassObject(CLSID_AccPropServices, static_cast<IClassFactory*>(&service_),
                                  CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_),
            S_OK);
    }
    void TearDown() override { CoRevokeClassObject(cookie_); }

  private:
    AnnotationService service_;
    DWORD cookie_ = 0;
};

testing::Environment* const kAnnotationService =
    testing::AddGlobalTestEnvironment(new AnnotationServiceEnvironment);

}  // namespace

std::wstring AccessibleName(HWND control) {
    if (const auto found = Annotations().find(control);
        found != Annotations().end() && found->second.name) {
        return *found->second.name;
    }
    IAccessible* accessible = nullptr;
    if (AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&accessible)) != S_OK) {
        return L"(no accessible object)";
    }
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT result = accessible->get_accName(self, &name);
    std::wstring read = result == S_OK && name != nullptr ? std::wstring(name)
                        : result == S_FALSE               ? L""
                                                          : L"(no name)";
    SysFreeString(name);
    accessible->Release();
    return read;
}

std::optional<long> AnnotatedLiveSetting(HWND control) {
    const auto found = Annotations().find(control);
    return found != Annotations().end() ? found->second.liveSetting : std::nullopt;
}

LiveRegionListener::LiveRegionListener()
    : hook_(SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                            OnLiveRegionChanged, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT)) {
    listening = this;
}

LiveRegionListener::~LiveRegionListener() {
    if (hook_ != nullptr) {
        UnhookWinEvent(hook_);
    }
    listening = nullptr;
}

std::vector<std::wstring> LiveRegionListener::Names() const {
    std::vector<std::wstring> names;
    for (const Heard& heard : heard_) {
        names.push_back(heard.name);
    }
    return names;
}

void CALLBACK LiveRegionListener::OnLiveRegionChanged(HWINEVENTHOOK, DWORD, HWND window,
                                                      LONG object, LONG child, DWORD, DWORD) {
    if (listening != nullptr && object == OBJID_CLIENT && child == CHILDID_SELF) {
        listening->heard_.push_back({window, AccessibleName(window), GetFocus()});
    }
}

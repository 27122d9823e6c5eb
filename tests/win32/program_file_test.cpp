#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "text.h"

// The program file itself, tokimekuri.exe (PROGRAM_FILE, beside this test's folder in the build
// tree): what Explorer shows of it and what Windows reads from it before it runs.
namespace {

std::wstring ProgramFile() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    path.resize(path.find_last_of(L"\\/") + 1);
    return path + Utf16(PROGRAM_FILE);
}

class ProgramFileTest : public testing::Test {
  protected:
    void SetUp() override {
        module_ = LoadLibraryExW(ProgramFile().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << Utf8(ProgramFile());
    }
    void TearDown() override { FreeLibrary(module_); }

    std::string Resource(const wchar_t* name, const wchar_t* type) const {
        HRSRC found = FindResourceW(module_, name, type);
        if (found == nullptr) {
            return {};
        }
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        return std::string(data, SizeofResource(module_, found));
    }

    HMODULE module_ = nullptr;
};

// The icon group lists 16, 20, 24, 32, 40, 48 and 256 pixels (the small icon at 100 to 250 %,
// the large one at 100 and 150 %, Explorer's largest), and each image is one Windows can load.
TEST_F(ProgramFileTest, CarriesTheIconAtEverySize) {
    const std::string group = Resource(L"IDI_ICON1", RT_GROUP_ICON);
    ASSERT_GE(group.size(), 6u);
    const auto* bytes = reinterpret_cast<const BYTE*>(group.data());
    const int count = bytes[4] | bytes[5] << 8;
    ASSERT_EQ(group.size(), 6u + 14u * static_cast<unsigned>(count));
    std::vector<int> sizes;
    for (int i = 0; i < count; ++i) {
        const BYTE* entry = bytes + 6 + 14 * i;  // GRPICONDIRENTRY
        const int size = entry[0] == 0 ? 256 : entry[0];
        const int id = entry[12] | entry[13] << 8;
        sizes.push_back(size);
        const std::string image = Resource(MAKEINTRESOURCEW(id), RT_ICON);
        HICON icon = CreateIconFromResourceEx(
            reinterpret_cast<BYTE*>(const_cast<char*>(image.data())),
            static_cast<DWORD>(image.size()), TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr) << size;
        DestroyIcon(icon);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 256}));
}

TEST_F(ProgramFileTest, CarriesTheJapaneseVersionRecord) {
    const std::wstring file = ProgramFile();
    std::vector<char> record(GetFileVersionInfoSizeW(file.c_str(), nullptr));
    ASSERT_FALSE(record.empty());
    ASSERT_TRUE(
        GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(record.size()), record.data()));
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 1200);
    const struct {
        const wchar_t* key;
        const wchar_t* value;
    } kStrings[] = {
        {L"ProductName", L"トキメクリ"},
        {L"FileVersion", L"1.00"},
        {L"ProductVersion", L"1.00"},
        {L"OriginalFilename", L"tokimekuri.exe"},
    };
    for (const auto& expected : kStrings) {
        wchar_t* value = nullptr;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + expected.key;
        ASSERT_TRUE(
            VerQueryValueW(record.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
            << Utf8(expected.key);
        EXPECT_EQ(std::wstring(value), expected.value);
    }
}

// The manifest asks for per-monitor DPI awareness and the version 6 controls.
TEST_F(ProgramFileTest, CarriesItsManifest) {
    const std::string manifest = Resource(MAKEINTRESOURCEW(1), RT_MANIFEST);
    EXPECT_NE(manifest.find("<dpiAwareness"), std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2"), std::string::npos);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
}

// This test program carries the same manifest, which Windows (and Wine) has acted on.
TEST(ProgramManifest, MakesTheProcessPerMonitorAware) {
    EXPECT_TRUE(AreDpiAwarenessContextsEqual(GetThreadDpiAwarenessContext(),
                                             DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) ||
                GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()) ==
                    DPI_AWARENESS_PER_MONITOR_AWARE);
}

}  // namespace

#pragma once

#include <windows.h>

#include <utility>

// Owns one GDI object (a font, brush, pen or bitmap) and deletes it with the owner, so that a
// window that rebuilds its fonts for a new DPI leaks nothing.
template <typename Handle>
class GdiObject {
  public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {}
    ~GdiObject() { Reset(); }

    GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) {
            Reset(std::exchange(other.handle_, nullptr));
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle Get() const { return handle_; }

    // Gives the object up, to an owner that deletes it itself (SetWindowRgn's window).
    Handle Release() { return std::exchange(handle_, nullptr); }

    void Reset(Handle handle = nullptr) {
        if (handle_ != nullptr) {
            DeleteObject(handle_);
        }
        handle_ = handle;
    }

  private:
    Handle handle_ = nullptr;
};

using Font = GdiObject<HFONT>;
using Brush = GdiObject<HBRUSH>;
using Bitmap = GdiObject<HBITMAP>;
using Region = GdiObject<HRGN>;

// Selects an object into a device context for the life of the guard.
class Selection {
  public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, previous_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Selects fonts into a device context one after another, each only where it differs from the
// one selected, and puts the first one back at the end. Each selection of a font costs Wine's
// X11 driver a look at the X resources, which it reads from disk again where none are set.
class FontSelector {
  public:
    explicit FontSelector(HDC dc) : dc_(dc) {}
    ~FontSelector() {
        if (original_ != nullptr) {
            SelectObject(dc_, original_);
        }
    }
    FontSelector(const FontSelector&) = delete;
    FontSelector& operator=(const FontSelector&) = delete;

    void Select(HFONT font) {
        if (font == current_) {
            return;
        }
        HGDIOBJ previous = SelectObject(dc_, font);
        if (original_ == nullptr) {
            original_ = previous;
        }
        current_ = font;
    }

  private:
    HDC dc_;
    HGDIOBJ original_ = nullptr;
    HFONT current_ = nullptr;
};

// A memory device context, deleted with the owner.
class MemoryDc {
  public:
    MemoryDc() : dc_(CreateCompatibleDC(nullptr)) {}
    ~MemoryDc() { DeleteDC(dc_); }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC Get() const { return dc_; }

  private:
    HDC dc_;
};

// The format of 32-bit pixels (0x00RRGGBB) stored row by row from the top.
inline BITMAPINFO TopDownPixels(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A top-down 32-bit bitmap whose pixels (0x00RRGGBB, row by row) the caller can reach.
inline Bitmap CreatePixelBitmap(int width, int height, void** pixels) {
    const BITMAPINFO info = TopDownPixels(width, height);
    return Bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, pixels, nullptr, 0));
}

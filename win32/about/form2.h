#pragma once

#include <windows.h>

#include <array>

#include "gdi_object.h"

// The about window: the program's icon, title, version line and maker's notice, closed with its
// OK button. Each opening makes a new window, modal over its owner and centred on the work area
// of the owner's monitor, and returns once it is closed:
//   Form2::ShowModal(form1Window);
class Form2 {
  public:
    static void ShowModal(HWND owner);

    static constexpr int kCommand1Id = 100;

    Form2(const Form2&) = delete;
    Form2& operator=(const Form2&) = delete;

  private:
    explicit Form2(HWND owner);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL OnCreate(HWND window, LPCREATESTRUCTW create);
    void OnCommand(HWND window, int id, HWND control, UINT code);
    void OnClose(HWND window);
    void OnPaint(HWND window);
    void OnActivate(HWND window, UINT state, HWND other, BOOL minimized);
    void OnDrawItem(HWND window, const DRAWITEMSTRUCT* item);
    void OnDpiChanged(int dpi, const RECT& suggested);

    void Command1_Click();

    void ApplyDpi(int dpi);
    void PaintContent(HDC dc) const;

    HWND window_ = nullptr;
    HWND Command1 = nullptr;
    std::array<HWND, 3> labels_{};    // Label1, Label2, Label3
    std::array<Font, 4> fonts_;       // those of the three labels and of the button
    std::array<int, 3> baselines_{};  // how far below each label's top its baseline lies
    // How far each label's first glyph reaches left of where its text starts: the label is
    // widened by that much to the left, so its text starts as far right of the label's left.
    std::array<int, 3> inkLefts_{};
    int dpi_ = 96;
    bool done_ = false;
};

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "form1.h"
#include "screen_reader_support.h"
#include "text.h"
#include "window_test_support.h"

// What a screen reader is told after a press of the Display button: the live-region events the
// window raises, heard as NVDA and Narrator hear them (a WinEvent hook), with what the region
// reads and where the focus is at that moment.
namespace {

struct CloseForm {
    void operator()(Form1* form) const {
        delete form;
        DropQuitMessage();
    }
};

class ScreenReaderTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(listener_.Listening()); }
    void TearDown() override {
        Pump();
        DropQuitMessage();
    }

    const std::vector<LiveRegionListener::Heard>& HeardEvents() const {
        return listener_.HeardSoFar();
    }

    LiveRegionListener listener_;
};

// From the start-up display of Tuesday 22 December 1998, the boxes typed over and the button
// pressed with Space: a date is answered with itself, its weekday and its year's sign, however
// its numbers were typed, and the same date again with the same words; a year alone with its
// sign; a date that cannot be read only by its message box.
TEST_F(ScreenReaderTest, APressIsAnsweredOnceAndPolitelyWithTheFocusLeftOnTheButton) {
    const struct {
        const char* name;
        const char* boxes[3];
        const wchar_t* answer;  // nullptr: none
    } kCases[] = {
        {"leap day", {"2000", "2", "29"}, L"2000年2月29日 火曜日、辰年"},
        {"full-width, blanks", {"２０２６", " 1 ", "１３"}, L"2026年1月13日 火曜日、午年"},
        {"the same date again", {"1998", "12", "22"}, L"1998年12月22日 火曜日、寅年"},
        {"year alone", {"2026", "", ""}, L"午年"},
        {"unreadable year", {"abc", "2", "29"}, nullptr},
        {"no such day", {"2001", "2", "29"}, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Form1, CloseForm> form(new Form1(GetModuleHandleW(nullptr), [] {
            return LocalDate{1998, 12, 22};
        }));
        form->Form_Load();
        form->Show(SW_SHOW);
        Pump(form->Window());
        const char* const boxes[] = {"Text1", "Text2", "Text3"};
        for (int i = 0; i < 3; ++i) {
            SetWindowTextW(form->Control(boxes[i]), Utf16(c.boxes[i]).c_str());
        }
        HWND command1 = form->Control("Command1");
        SetFocus(command1);
        Pump(form->Window());
        listener_.Clear();

        const ModalScript closeMessage(form->Window(),
                                       {[](HWND modal) { PostMessageW(modal, WM_CLOSE, 0, 0); }});
        PressKey(form->Window(), command1, VK_SPACE);
        Pump(form->Window());

        EXPECT_EQ(closeMessage.StepsRun(), c.answer == nullptr ? 1u : 0u) << "message box";
        if (c.answer == nullptr) {
            EXPECT_TRUE(HeardEvents().empty());
            continue;
        }
        EXPECT_EQ(HeardEvents().size(), 1u);
        if (HeardEvents().empty()) {
            continue;
        }
        const LiveRegionListener::Heard& heard = HeardEvents().front();
        EXPECT_EQ(heard.name, c.answer) << Utf8(heard.name);
        EXPECT_EQ(heard.focus, command1);
        EXPECT_EQ(GetFocus(), command1);
        EXPECT_EQ(AnnotatedLiveSetting(heard.region), 1) << "polite";
        // A region of the window that shows nothing.
        EXPECT_EQ(GetParent(heard.region), form->Window());
        const RECT box = ChildRect(heard.region);
        EXPECT_TRUE(IsRectEmpty(&box));
    }
}

}  // namespace

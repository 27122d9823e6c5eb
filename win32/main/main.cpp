#include <windows.h>

#include "form1.h"
#include "message_loop.h"

namespace {

LocalDate Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    Form1 form1(instance, Today);
    form1.Form_Load();
    form1.Show(showCommand);
    return RunMessageLoop(form1.Window());
}

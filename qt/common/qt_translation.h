#pragma once

// Installs Qt's own Japanese texts the first time one of them is about to be shown. Of the
// windows' texts only a text box's context menu is Qt's (元に戻す(&U)...); the message box's
// button stays "OK" in Japanese too. Loading them at start-up would cost every start for texts
// most sessions never show. Safe to call any number of times.
void EnsureQtTranslation();

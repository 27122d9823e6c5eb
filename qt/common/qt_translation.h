#pragma once

// Installs Qt's own Japanese texts (the message box's button, a text box's context menu) the
// first time one of them is about to be shown. Loading them at start-up would cost every start
// for texts most sessions never show. Safe to call any number of times.
void EnsureQtTranslation();

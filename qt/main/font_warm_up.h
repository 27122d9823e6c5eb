#pragma once

#include <thread>

// Loads the system's font configuration on a helper thread while the main thread starts the
// toolkit. Wait() returns once it is loaded; the font database then finds it ready. Nothing
// else runs on the helper thread, and it ends before the first window is built.
class FontWarmUp {
  public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    void Wait();

  private:
    std::thread thread_;
};

#include "virtual_display.h"

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

VirtualDisplay::VirtualDisplay() {
    // Numbers well above the ones people use, so as not to meet a real server.
    for (int n = 91; n < 160 && display_ == nullptr; ++n) {
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (access(lock.c_str(), F_OK) == 0) continue;
        name_ = ":" + std::to_string(n);
        server_ = std::make_unique<Process>(std::vector<std::string>{
            "/usr/bin/Xvfb", name_, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        for (int tries = 0; tries < 100 && server_->Running() && display_ == nullptr; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            display_ = XOpenDisplay(name_.c_str());
        }
        if (display_ == nullptr) server_.reset();
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (display_ != nullptr) XCloseDisplay(display_);
    if (server_) {
        server_->Signal(SIGTERM);
        server_->WaitFor(5);
    }
}

#include "virtual_display.h"

#include <csignal>
#include <poll.h>
#include <unistd.h>

VirtualDisplay::VirtualDisplay() {
    // Xvfb picks a free display number itself and writes it to the pipe once
    // it accepts connections, so tests running side by side never share one.
    int ready[2];
    if (pipe(ready) != 0) return;
    server_ = std::make_unique<Process>(std::vector<std::string>{
        "/usr/bin/Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1024x768x24",
        "-nolisten", "tcp"});
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
}

VirtualDisplay::~VirtualDisplay() {
    if (display_ != nullptr) XCloseDisplay(display_);
    if (server_) {
        server_->Signal(SIGTERM);
        server_->WaitFor(5);
    }
}

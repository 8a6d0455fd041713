#pragma once

// An Xvfb server of the test's own, on the first free display number.

#include "process.h"

#include <X11/Xlib.h>

#include <memory>
#include <string>

class VirtualDisplay {
public:
    VirtualDisplay();   // starts Xvfb and connects; Ok() tells whether both worked
    ~VirtualDisplay();  // disconnects and stops Xvfb
    bool Ok() const { return display_ != nullptr; }
    const std::string& Name() const { return name_; }  // ":93"
    Display* X() const { return display_; }

private:
    std::string name_;
    std::unique_ptr<Process> server_;
    Display* display_ = nullptr;
};

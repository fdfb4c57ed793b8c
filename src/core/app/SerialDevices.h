#pragma once
#include <functional>
#include <string>
#include <vector>

// A serial device the configuration offers for a COM port.
struct SerialDeviceChoice {
    std::string path;   // what goes into [Ports] COMn=
    std::string label;  // what the list shows
};

// The serial devices below root + "dev/" (root "/" on a running system; tests
// point it at a tree of their own): first the adapters under
// "serial/by-id/" by their readable names, then every "ttyUSB*" and
// "ttyACM*" (they exist only while the adapter is plugged in), then the
// "ttyS*" ports for which answers says that hardware answers (the kernel
// keeps ttyS0 to ttyS31 whether or not a port is behind them). Numbers sort
// as numbers: ttyUSB2 before ttyUSB10.
std::vector<SerialDeviceChoice> ListSerialDevices(const std::string& root,
                                                  const std::function<bool(const std::string& path)>& answers);

#pragma once
#include <functional>
#include <string>

// Every open of a device by its path (the serial port of the link and the
// port probes) asks this gate first. The programs install none; test programs
// install one that refuses the machine's real serial ports and printers, so
// that no test can write to a device or wait on a line that is not there.
// Set once at start-up, before any thread opens a port.
using DeviceOpenGate = std::function<bool(const std::string& devicePath)>;
void SetDeviceOpenGate(DeviceOpenGate gate);

// False, with errno set to EACCES, when the gate refuses the path.
bool DeviceOpenAllowed(const std::string& devicePath);

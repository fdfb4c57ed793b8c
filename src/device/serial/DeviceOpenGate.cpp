/*
 * Keeps one process-wide gate in a function-local static; while none is installed every path is
 * allowed.
 */
#include "serial/DeviceOpenGate.h"

#include <cerrno>
#include <utility>

namespace {
DeviceOpenGate& Gate()
{
    static DeviceOpenGate gate;
    return gate;
}
}  // namespace

void SetDeviceOpenGate(DeviceOpenGate gate) { Gate() = std::move(gate); }

bool DeviceOpenAllowed(const std::string& devicePath)
{
    if (!Gate() || Gate()(devicePath)) return true;
    errno = EACCES;
    return false;
}

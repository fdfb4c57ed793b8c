/*
 * Checks ListSerialDevices on a fake device tree under a temporary root. It covers by-id links
 * listed first with their target names, then the USB and ACM ports, then the numbered ttyS ports
 * for which the probe callback answers true. A second test checks that an empty or missing root
 * gives an empty list, also with a null probe. The probe callback records which paths are asked,
 * so the test can also check that only ttyS ports with a numeric suffix are probed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/SerialDevices.h"
#include "../util/TempDir.h"

namespace {
// A /dev tree as a machine with two USB adapters, one modem and the
// kernel's idle ttyS ports shows it.
void MakeFakeDev(const TempDir& root)
{
    namespace fs = std::filesystem;
    fs::create_directories(root / "dev/serial/by-id");
    // The names include ports in unsorted order and names that must not appear: tty0, tty,
    // ttyprintk, null, ttySAC and the lower-case ttyusb9. All of them are empty regular files.
    for (const char* name : {"ttyS0", "ttyS1", "ttyS2", "ttyS10", "ttyS3", "ttyUSB0", "ttyUSB10", "ttyUSB2", "ttyACM0",
                             "tty0", "tty", "ttyprintk", "null", "ttySAC", "ttyusb9"})
        root.WriteText("dev/" + std::string(name), "");
    // The link targets are relative to the by-id folder, two levels below the device folder.
    fs::create_symlink("../../ttyUSB0", root / "dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0");
    fs::create_symlink("../../ttyACM0", root / "dev/serial/by-id/usb-Prolific_Modem-if00");
}
}  // namespace

TEST(SerialDevices, AdaptersByNameThenUsbAndAcmThenTheTtySPortsThatAnswer)
{
    TempDir root;
    MakeFakeDev(root);
    const std::string dev = root.Path() + "dev/";
    // Only ttyS1 and ttyS10 have hardware behind them.
    std::set<std::string> probed;
    // Records every path it is asked about and reports hardware only for ttyS1 and ttyS10.
    auto answers = [&](const std::string& path) {
        probed.insert(path);
        return path == dev + "ttyS1" || path == dev + "ttyS10";
    };
    std::vector<SerialDeviceChoice> got = ListSerialDevices(root.Path(), answers);
    // The order is: by-id links labelled with their target in parentheses, then ttyUSB ports in
    // numeric order (2 before 10), then ttyACM, then the answering ttyS ports in numeric order.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0 (ttyUSB0)"},
        {"serial/by-id/usb-Prolific_Modem-if00", "usb-Prolific_Modem-if00 (ttyACM0)"},
        {"ttyUSB0", "ttyUSB0"},
        {"ttyUSB2", "ttyUSB2"},
        {"ttyUSB10", "ttyUSB10"},
        {"ttyACM0", "ttyACM0"},
        {"ttyS1", "ttyS1"},
        {"ttyS10", "ttyS10"},
    };
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].path, dev + expected[i].first);
        EXPECT_EQ(got[i].label, expected[i].second);
    }
    // Only the kernel's numbered ports are asked; the others need no answer.
    EXPECT_EQ(probed, (std::set<std::string> {dev + "ttyS0", dev + "ttyS1", dev + "ttyS2", dev + "ttyS3", dev + "ttyS10"}));
}

TEST(SerialDevices, MissingDirectoriesGiveNothing)
{
    TempDir root;
    EXPECT_TRUE(ListSerialDevices(root.Path(), [](const std::string&) { return true; }).empty());
    // A null probe is accepted when there is nothing to probe.
    EXPECT_TRUE(ListSerialDevices(root.Path() + "no/such/root", nullptr).empty());
}

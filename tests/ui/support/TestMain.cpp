/*
 * Runs the registered UI test classes in a single QApplication: all of them, or only the one named
 * as the first argument. The offscreen platform is used unless QT_QPA_PLATFORM is already set. The
 * test objects are built from factories stored by name, and their failures are added up. The exit
 * code is non-zero if any test failed or if any device access was refused.
 */
#include "support/TestMain.h"

#include <QApplication>
#include <QTest>
#include <cstring>
#include <memory>

#include "app/DesktopApp.h"
#include "support/UiTestSupport.h"
#include "TestEnvironment.h"

// A function-local static, so the map exists as soon as the first registration needs it, whatever
// order static initialisation takes.
std::map<std::string, UiTestFactory>& UiTests()
{
    static std::map<std::string, UiTestFactory> tests;
    return tests;
}

bool RegisterUiTest(const std::string& name, UiTestFactory factory)
{
    // Registering the same name again replaces the earlier factory.
    UiTests()[name] = std::move(factory);
    return true;
}

int main(int argc, char** argv)
{
    // This must happen before QApplication is constructed, because the platform plugin is chosen
    // there.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitUiTestEnvironment(app);
    // A refusal fails the test function that reached for the device.
    TestEnvironment environment([](const std::string& message) { QTest::qFail(message.c_str(), __FILE__, __LINE__); });
    // For example, "SdatSheetTest -v2" runs only that class and passes -v2 to QtTest.
    std::string only = argc > 1 && argv[1][0] != '-' ? argv[1] : std::string();
    int failures = 0;
    int ran = 0;
    for (auto& [name, factory] : UiTests()) {
        if (!only.empty() && name != only) continue;
        std::unique_ptr<QObject> test(factory());
        // QtTest options after the class name pass through.
        std::vector<char*> args {argv[0]};
        // Starts at 2 when argv[1] was the class name, so the name is not handed to qExec.
        for (int i = only.empty() ? 1 : 2; i < argc; ++i) args.push_back(argv[i]);
        failures += QTest::qExec(test.get(), static_cast<int>(args.size()), args.data());
        ++ran;
    }
    if (ran == 0) {
        fprintf(stderr, "no test class named %s\n", only.c_str());
        return 1;
    }
    ShutdownUiTestEnvironment();
    // A refused device access fails the run even when every test function passed.
    return failures == 0 && RefusedDeviceCount() == 0 ? 0 : 1;
}

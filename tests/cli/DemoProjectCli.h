#pragma once
// A demo project written by "px920 demo" into a temporary directory, and a
// px920 run that keeps its settings file there too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunProcess.h"
#include "TempDir.h"

class DemoProjectCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        project = tmp.path() + "demo";
        auto r = RunProgram("px920", {"demo", project});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    ProcessResult Px(std::vector<std::string> args) { return RunProgram("px920", args, {"PX920WIN_INI=" + tmp.path() + "x.ini"}); }
    TempDir tmp;
    std::string project;
};

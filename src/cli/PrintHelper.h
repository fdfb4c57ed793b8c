#pragma once

// The program that runs "px920 print": only printing needs Qt's GUI part,
// so px920 itself does not load it. Found beside px920 (build tree) or in
// ../lib/px920win (installed).
constexpr const char* kPrintHelperName = "px920-print";

// Replaces this process with the helper, handing it this program's directory
// and the command line as given. Returns (exit code 1, message printed) only
// when the helper cannot be started.
int RunPrintHelper(int argc, char** argv);

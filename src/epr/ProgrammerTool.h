#pragma once
#include <string>
#include <vector>

// px920epr: the programmer tool for Linux. It takes the command line of the
// card programmer (W|R -dX -pN -fPATH -m3) and writes the image to, or reads
// it from, a card file: one file per programmer address in the card
// directory. Its exit codes are those of the programmer.
namespace epr {

// Exit codes used here. The programmer's negative 16-bit codes become
// their low byte in a POSIX exit status (65535 is 255).
enum ExitCode : int {
    kOk = 0,
    kInvalidParameters = 255,   // 65535
    kCannotOpenOutput = 251,    // 65531
    kCannotOpenInput = 250,     // 65530
    kWriteError = 249,          // 65529
    kReadError = 248,           // 65528
    kBadModuleAddress = 20,
    kBadMode = 21,
    kBlockTooLong = 22,
    kModuleEmpty = 27,
    kUnknownProgrammingNumber = 32,
};

struct Options {
    char mode = 0;        // 'W' or 'R'
    int address = -1;     // -d, hexadecimal
    int programmingNumber = -1;
    int moduleMode = -1;  // -m
    std::string file;     // -f
    std::string cardDir;  // --card-dir
};

// Parses the words after the program name. False with a reason for the user.
bool ParseArguments(const std::vector<std::string>& args, Options& options, std::string& why);

// The exit status of a forced failure (PX920EPR_FAIL): codes 0 to 255 as
// they are, the programmer's codes 65528 to 65535 (or -8 to -1) as their low
// byte. False for any other value: a POSIX exit status cannot carry it.
bool ForcedExitStatus(const std::string& value, int& status);

// The card directory when --card-dir is not given: $XDG_DATA_HOME/px920/cards
// (XDG_DATA_HOME defaulting to ~/.local/share).
std::string DefaultCardDir();

// The card file of a programmer address.
std::string CardFileOf(const std::string& cardDir, int address);

// Runs the command; messages go to out/err. Returns the exit status.
int Run(const Options& options, std::string& out, std::string& err);

}  // namespace epr

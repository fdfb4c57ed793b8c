#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProgrammerTool.h"

int main(int argc, char** argv)
{
    if (const char* fail = std::getenv("PX920EPR_FAIL"); fail && *fail) {
        int status = 0;
        if (!epr::ForcedExitStatus(fail, status)) {
            std::fprintf(stderr, "px920epr: PX920EPR_FAIL=%s: als Exit-Code nicht darstellbar (0 bis 255, 65528 bis 65535)\n",
                         fail);
            return epr::kInvalidParameters;
        }
        std::fprintf(stderr, "px920epr: PX920EPR_FAIL=%s, Exit-Code %d\n", fail, status);
        return status;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    epr::Options options;
    std::string why;
    if (!epr::ParseArguments(args, options, why)) {
        std::fprintf(stderr, "px920epr: %s\n", why.c_str());
        return epr::kInvalidParameters;
    }
    std::string out, err;
    int status = epr::Run(options, out, err);
    if (!out.empty()) std::printf("%s\n", out.c_str());
    if (!err.empty()) std::fprintf(stderr, "px920epr: %s\n", err.c_str());
    return status;
}

/*
 * Implements two commands, render and simulate. Render draws one picture of an opened project into
 * a PNG file; simulate writes one PNG per scenario step into a directory. Both strip "-o" from the
 * arguments, check the count and the --scale (and, for render, --fill) ranges, and open the
 * project read-only. They then find and load the picture and fill process data from --data if it
 * is given. Next they build render sources from the project with the cyrillic option and create a
 * renderer; rendered images are scaled before they are encoded and written. Every failure prints a
 * message and returns a failure exit code; bad arguments return the usage exit code instead.
 */
#include "RenderCommand.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pictures/Bild.h"
#include "OutputFile.h"
#include "PngFile.h"
#include "preview/PictureRenderer.h"
#include "preview/RenderSources.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "SimulationFiles.h"
#include "simulation/SimulatedValues.h"
#include "util/FileSystem.h"
#include "util/Charset.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {

// Inclusive bounds of --scale; the default scale is 1.
constexpr int kMinScale = 1, kMaxScale = 8;
constexpr int kMinFill = -100, kMaxFill = 100;

int RenderUsage()
{
    std::fputs("Aufruf: px920 render PROJEKT BILD -o DATEI.png [--scale 1..8] [--fill -100..100] [--markers] "
               "[--data DATEI]\n", stderr);
    return kExitUsage;
}

int SimulateUsage()
{
    std::fputs("Aufruf: px920 simulate PROJEKT BILD SZENARIO -o VERZEICHNIS [--data DATEI] [--scale 1..8] [--markers]\n",
               stderr);
    return kExitUsage;
}

// A whole decimal number within [low, high].
bool ParseInt(const std::string& text, int low, int high, int& value)
{
    // strtol would accept an empty string as 0 with end already at its terminator, so it is
    // refused first.
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // Rejects overflow, trailing text such as "3x", and values outside the bounds; "8" passes for
    // scale, "9" does not.
    if (errno != 0 || *end != 0 || v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}


// Takes "-o VALUE" out of args; false when it has no value.
bool TakeOutput(std::vector<std::string>& args, std::string& output)
{
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "-o") continue;
        // "-o" as the last argument has no value and counts as a usage error.
        if (i + 1 >= args.size()) return false;
        output = args[i + 1];
        // Only the first "-o" and its value are removed; a second one stays among the positional
        // arguments and breaks the count check.
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        break;
    }
    // A missing "-o" also returns true with output left empty, and the callers reject that.
    return true;
}

// The picture a command names (its base name, "B" may be left out), loaded.
CBild* FindPicture(CProjekt& root, const std::string& name, const CliOptions& opt)
{
    // Names are matched upper-case in the display charset, so "b12" finds B12.
    std::string wanted = ToUpper(Utf8ToDisplay(name, opt.cyrillic));
    CCategory* pictures = root.GetCategory(NT_CAT_BILDER);
    CFileList* found = pictures ? pictures->FindByBaseName(wanted) : nullptr;
    // Retries with a "B" prefix only when the name does not already start with it, so "12" becomes
    // "B12".
    if (!found && pictures && wanted.rfind('B', 0) != 0) found = pictures->FindByBaseName("B" + wanted);
    // A base-name match that is not a picture is refused like no match at all.
    if (!found || found->GetType() != NT_BILD) {
        PrintError("Kein Bild: " + Utf8ToDisplay(name, opt.cyrillic));
        return nullptr;
    }
    auto* picture = static_cast<CBild*>(found);
    // The picture's file is read only on first use.
    if (!picture->m_loaded && !picture->Load()) {
        PrintError(LoadString(IDS_FILE_ACCESS) + ": " + picture->m_fileName);
        return nullptr;
    }
    return picture;
}

bool WritePng(const preview::CPixelImage& img, const std::string& output)
{
    std::vector<uint8_t> png;
    std::string error;
    // Encoding and writing share one error string, so either failure is reported against the
    // output path.
    if (!EncodePng(img, png, error) || !WriteOutputFile(output, png.data(), png.size(), error)) {
        ReportOutputFailure(output, error);
        return false;
    }
    return true;
}

// The process data of --data, or all zero without it.
bool StartData(const CliOptions& opt, simulation::CProcessData& data)
{
    // Without --data the process data keeps the values it was constructed with.
    if (!opt.data) return true;
    std::string error;
    if (simulation::LoadProcessDataFile(*opt.data, data, error)) return true;
    PrintError(error);
    return false;
}

}  // namespace

int RunRenderCommand(const CliOptions& opt, const std::vector<std::string>& argsIn)
{
    std::vector<std::string> args = argsIn;
    std::string output;
    // Exactly a project and a picture must remain after "-o" is taken out.
    if (!TakeOutput(args, output) || args.size() != 2 || output.empty()) return RenderUsage();
    preview::RenderOptions options;
    options.markers = opt.markers;
    int scale = 1;
    if (opt.scale && !ParseInt(*opt.scale, kMinScale, kMaxScale, scale)) return RenderUsage();
    if (opt.fill && !ParseInt(*opt.fill, kMinFill, kMaxFill, options.fillPercent)) return RenderUsage();

    auto root = OpenProjectForCli(args[0], ProjectAccess::ReadOnly);
    if (!root) return kExitFailure;
    CBild* picture = FindPicture(*root, args[1], opt);
    if (!picture) return kExitFailure;
    // The process data is sized by the project's highest DW number.
    simulation::CProcessData data(static_cast<int>(root->GetMaxDwNumber()));
    if (!StartData(opt, data)) return kExitFailure;
    preview::CRenderSources sources = preview::RenderSourcesOfProject(*root);
    sources.cyrillic = opt.cyrillic;
    simulation::SimulationTexts texts;
    // Texts are read from the project only when process data is given, since only then are
    // simulated values passed to the renderer.
    if (opt.data) texts = simulation::SimulationTextsOfProject(*root);
    simulation::CSimulatedValues values(data, texts);
    preview::CPictureRenderer renderer(sources, opt.data ? &values : nullptr);
    // Scaling happens after rendering, so the scale multiplies the finished image.
    return WritePng(renderer.Render(*picture, options).Scaled(scale), output) ? kExitOk : kExitFailure;
}

int RunSimulateCommand(const CliOptions& opt, const std::vector<std::string>& argsIn)
{
    std::vector<std::string> args = argsIn;
    std::string output;
    // Simulate needs three positional arguments (project, picture, scenario) and accepts no
    // --fill.
    if (!TakeOutput(args, output) || args.size() != 3 || output.empty()) return SimulateUsage();
    preview::RenderOptions options;
    options.markers = opt.markers;
    int scale = 1;
    if (opt.scale && !ParseInt(*opt.scale, kMinScale, kMaxScale, scale)) return SimulateUsage();

    auto root = OpenProjectForCli(args[0], ProjectAccess::ReadOnly);
    if (!root) return kExitFailure;
    CBild* picture = FindPicture(*root, args[1], opt);
    if (!picture) return kExitFailure;
    int maxDw = static_cast<int>(root->GetMaxDwNumber());
    simulation::CProcessData data(maxDw);
    if (!StartData(opt, data)) return kExitFailure;
    simulation::Scenario scenario;
    std::string error;
    // The scenario is loaded against the same DW range as the process data.
    if (!simulation::LoadScenarioFile(args[2], maxDw, scenario, error)) {
        PrintError(error);
        return kExitFailure;
    }
    if (scenario.steps.empty()) {
        PrintError(args[2] + ": Szenario ohne Schritte");
        return kExitFailure;
    }
    // An existing output path must be a directory; a missing one is created with its parents.
    if (fsx::Stat(output) ? !fsx::IsDirectory(output) : !fsx::MakeDirectories(output)) {
        PrintError("Kein Verzeichnis: " + output);
        return kExitFailure;
    }
    preview::CRenderSources sources = preview::RenderSourcesOfProject(*root);
    sources.cyrillic = opt.cyrillic;
    simulation::SimulationTexts texts = simulation::SimulationTextsOfProject(*root);
    simulation::CSimulatedValues values(data, texts);
    preview::CPictureRenderer renderer(sources, &values);
    // Each step changes the same data in turn, so image i shows the state after steps 1 through i,
    // starting from --data or the initial values.
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
        simulation::ApplyStep(scenario.steps[i], data);
        char name[32];
        // File names are 1-based and zero-padded: step index 0 gives 0001.png, index 9999 gives
        // 10000.png.
        std::snprintf(name, sizeof name, "%04zu.png", i + 1);
        // The first failed write stops the run, and PNGs already written are left in place.
        if (!WritePng(renderer.Render(*picture, options).Scaled(scale), fsx::JoinPath(output, name))) return kExitFailure;
    }
    return kExitOk;
}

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
#include "util/Charset.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {

constexpr int kMinScale = 1, kMaxScale = 8;
constexpr int kMinFill = -100, kMaxFill = 100;

int RenderUsage()
{
    std::fputs("Aufruf: px920 render PROJEKT BILD -o DATEI.png [--scale 1..8] [--fill -100..100] [--markers]\n", stderr);
    return kExitUsage;
}

// A whole decimal number within [low, high].
bool ParseInt(const std::string& text, int low, int high, int& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != 0 || v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}


}  // namespace

int RunRenderCommand(const CliOptions& opt, const std::vector<std::string>& argsIn)
{
    std::vector<std::string> args = argsIn;
    std::string output;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "-o") continue;
        if (i + 1 >= args.size()) return RenderUsage();
        output = args[i + 1];
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        break;
    }
    if (args.size() != 2 || output.empty()) return RenderUsage();
    preview::RenderOptions options;
    options.markers = opt.markers;
    int scale = 1;
    if (opt.scale && !ParseInt(*opt.scale, kMinScale, kMaxScale, scale)) return RenderUsage();
    if (opt.fill && !ParseInt(*opt.fill, kMinFill, kMaxFill, options.fillPercent)) return RenderUsage();

    auto root = OpenProjectForCli(args[0], ProjectAccess::ReadOnly);
    if (!root) return kExitFailure;
    std::string wanted = ToUpper(Utf8ToDisplay(args[1], opt.cyrillic));
    CCategory* pictures = root->GetCategory(NT_CAT_BILDER);
    CFileList* found = pictures ? pictures->FindByBaseName(wanted) : nullptr;
    if (!found && pictures && wanted.rfind('B', 0) != 0) found = pictures->FindByBaseName("B" + wanted);
    if (!found || found->GetType() != NT_BILD) {
        PrintError("Kein Bild: " + Utf8ToDisplay(args[1], opt.cyrillic));
        return kExitFailure;
    }
    auto* picture = static_cast<CBild*>(found);
    if (!picture->m_loaded && !picture->Load()) {
        PrintError(LoadString(IDS_FILE_ACCESS) + ": " + picture->m_fileName);
        return kExitFailure;
    }
    preview::CRenderSources sources = preview::RenderSourcesOfProject(*root);
    sources.cyrillic = opt.cyrillic;
    preview::CPictureRenderer renderer(sources);
    preview::CPixelImage img = renderer.Render(*picture, options).Scaled(scale);
    std::vector<uint8_t> png;
    std::string error;
    if (!EncodePng(img, png, error)) {
        ReportOutputFailure(output, error);
        return kExitFailure;
    }
    if (!WriteOutputFile(output, png.data(), png.size(), error)) {
        ReportOutputFailure(output, error);
        return kExitFailure;
    }
    return kExitOk;
}

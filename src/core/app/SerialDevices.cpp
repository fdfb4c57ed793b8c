#include "app/SerialDevices.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "util/FileSystem.h"

namespace {
// "ttyUSB10" after "ttyUSB2": digit runs compare by value.
bool NaturalLess(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
            nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

// Names in dir that start with prefix followed by at least one character, sorted naturally.
std::vector<std::string> NamesWithPrefix(const std::string& dir, const std::string& prefix)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Exact prefix: "ttyS" must not take "ttyS" lookalikes of another case.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}
}  // namespace

std::vector<SerialDeviceChoice> ListSerialDevices(const std::string& rootIn,
                                                  const std::function<bool(const std::string&)>& answers)
{
    const std::string dev = fsx::WithSlash(rootIn.empty() ? std::string("/") : rootIn) + "dev/";
    std::vector<SerialDeviceChoice> out;

    // Adapters by their readable names; the link names the device it stands for.
    const std::string byId = dev + "serial/by-id/";
    for (const std::string& name : NamesWithPrefix(byId, "")) {
        std::error_code ec;
        std::filesystem::path target = std::filesystem::read_symlink(byId + name, ec);
        std::string label = name;
        if (!ec) label += " (" + target.filename().string() + ")";
        out.push_back({byId + name, label});
    }
    for (const char* prefix : {"ttyUSB", "ttyACM"})
        for (const std::string& name : NamesWithPrefix(dev, prefix)) out.push_back({dev + name, name});
    for (const std::string& name : NamesWithPrefix(dev, "ttyS")) {
        // Only digits after "ttyS": the kernel's own ports.
        if (name.find_first_not_of("0123456789", 4) != std::string::npos) continue;
        if (answers && answers(dev + name)) out.push_back({dev + name, name});
    }
    return out;
}

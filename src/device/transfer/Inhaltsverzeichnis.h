#pragma once
#include <functional>
#include <string>

#include "comm/Link.h"
#include "model/Node.h"

class CModuleServices;

// The settings a link opens with, asked for when it opens.
using LinkSettingsSource = std::function<CLinkSettings()>;

// The module's directory: five sections, then SDAT, ASYM and XTEX when the
// module has them. Loading it reads the directory from the module.
class CInhaltsverzeichnis : public CListNode {
public:
    CInhaltsverzeichnis(CLink& link, CModuleServices& services, LinkSettingsSource settings,
                        std::string extension = "920");

    int GetType() const override { return NT_DEVICE_DIRECTORY; }
    std::string GetColumnText(int column) const override;
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    bool Load() override;
    int GetColumnCount() const override { return 5; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;
    std::string GetStatusText(int pane) const override;

    // "Gesamtlänge: %d Byte" with the total length.
    std::string GetSummaryText() const;
    // Sum over the sections and the direct entries, so it follows deletions.
    int TotalLength() const;
    // Directory entries left out of the last reading (see CVerzeichnisAbschnitt).
    int SkippedEntries() const;
private:
    CLink& m_link;
    CModuleServices& m_services;
    LinkSettingsSource m_settings;
    std::string m_extension;
};

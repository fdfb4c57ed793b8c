#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "eprom/KaertchenEintrag.h"
#include "model/Node.h"

// The content of a memory card read back into a file (EPROM.BIN): the lists
// the card holds, in card order. Valid when the file starts with the card
// signature.
class CKaertchenInhalt : public CListNode {
public:
    explicit CKaertchenInhalt(std::string path);

    int GetType() const override { return NT_EPROM_CONTENTS; }
    std::string GetColumnText(int column) const override;
    // Reads the file and lists its lists; false when it cannot be read.
    bool Load() override;
    int GetColumnCount() const override { return 3; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;

    // Lists the lists of a card image from offset 16 on. The walk stops at
    // a type byte no list has (the zero fill), at a header that the image
    // cuts off and at a length that would not move past the header; it
    // never reads beyond the image.
    void Parse(std::span<const uint8_t> image);

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

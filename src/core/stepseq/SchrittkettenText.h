#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Node.h"

class CSchrittkettenListe;

// One step text: the PLC address it stands for (address, and bit in E, A
// and M lists), its logging settings and the text in editing form, device
// character set.
class CSchrittkettenText : public CNode {
public:
    explicit CSchrittkettenText(CNode* parent);

    int GetType() const override { return NT_SCHRITTTEXT; }
    std::string GetColumnText(int column) const override;
    // Address, then bit.
    int Compare(const CNode& other) const override;
    bool WriteRecord(std::vector<uint8_t>& out) const override;
    bool ReadRecord(std::span<const uint8_t> record) override;
    uint16_t GetRecordSize() const override;

    // Bytes this text takes in the group file besides its run header:
    // address or bit, protocol byte, stored text and its NUL.
    size_t FileRecordLength() const;
    uint8_t ProtocolByte() const { return static_cast<uint8_t>((m_protocolNumber & 0x1F) | ((m_protocolMode & 0x07) << 5)); }
    void SetProtocolByte(uint8_t b)
    {
        m_protocolNumber = b & 0x1F;
        m_protocolMode = static_cast<uint8_t>(b >> 5);
    }
    // The list's type (F when the text has no list).
    int ListType() const;
    std::string AddressText() const;
    // Sort key: address, then bit.
    uint32_t Key() const { return (static_cast<uint32_t>(m_address) << 8) | m_bit; }
    CSchrittkettenListe* GetList() const;

    int m_lineNumber = 0;
    uint8_t m_address = 1;
    uint8_t m_bit = 0;             // E, A, M only
    uint8_t m_protocolNumber = 0;  // 5 bits used
    uint8_t m_protocolMode = 0;    // 3 bits used
    std::string m_text;            // editing form ("@005"), device character set
};

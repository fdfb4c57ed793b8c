#!/usr/bin/env python3
"""Writes the installation's list templates (the files a new project copies).

FSYM.920  the fixed symbol table, from the readable patterns in fsym.txt
ASYM.920  an empty user symbol table
SDAT.920  a system data list with the program's defaults
XTEX.920  an empty standard text list
ERST.920, CSKA.920, CPRO.920, CSER.920, CTR8.920, CRKO.920
          the option lists: a 12-byte option header (code, total length,
          version byte, four unused bytes, four characters of version text)
          and a body that the program never reads and only passes on to the
          module or a memory card

The templates carry a project name of 32 blanks; a new project writes its
own name into ASYM, SDAT and XTEX when it copies them. Run this script after
changing fsym.txt; the files it writes are committed, so the build needs no
Python.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
BLANK_NAME = b' ' * 32
SYMBOLS = 128
ROWS, COLUMNS = 8, 6


def short_header(type_code, body_length):
    """Type, total length, name length byte (name + 1) and the name."""
    total = 4 + len(BLANK_NAME) + body_length
    return struct.pack('<BHB', type_code, total, len(BLANK_NAME) + 1) + BLANK_NAME


def read_patterns(path):
    """Symbols in file order; each is eight rows of "#"/"." of six characters."""
    symbols, current = [], None
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith('# '):  # pattern rows have no blanks
                continue
            if line.startswith('symbol '):
                expected = int(line.split()[1])
                if expected != len(symbols):
                    raise SystemExit('%s:%d: symbol %d out of order' % (path, number, expected))
                current = []
                symbols.append(current)
                continue
            if current is None or len(line) != COLUMNS or set(line) - {'#', '.'} or len(current) == ROWS:
                raise SystemExit('%s:%d: bad pattern row %r' % (path, number, line))
            current.append(line)
    if len(symbols) != SYMBOLS or any(len(s) != ROWS for s in symbols):
        raise SystemExit('%s: need %d symbols of %d rows' % (path, SYMBOLS, ROWS))
    return symbols


def pattern_bytes(rows):
    """One byte per column; the top row is the bit 128."""
    out = bytearray(COLUMNS)
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch == '#':
                out[c] |= 0x80 >> r
    return bytes(out)


def fixed_table(symbols):
    body = b''.join(pattern_bytes(s) for s in symbols)
    return struct.pack('<BH', 132, 3 + len(body)) + body


def user_table():
    return short_header(129, 1) + b'\x00'


def standard_texts():
    return short_header(128, 2) + b'\x00\x00'


def system_data():
    body = bytes([0x01])                                  # picture format 256 * 512
    body += struct.pack('<H', 256)                        # DPR length
    body += struct.pack('<8H', 0x000, 0xA00, 0x0A0, 0xAA0, 0x00A, 0xA0A, 0x0AA, 0xAAA)  # "Farbe" preset
    body += bytes([0x00, 20]) + struct.pack('<H', 20)     # blink colour 8, transfer DB and DW
    body += b'D'                                          # language
    controls = [b'\x1bE', b'\r', b'\n', b'\r', b'\x1b(s1B', b'\x1b(s0B', b'\x1b&dD', b'\x1b&d@',
                b'\x1b&k0S', b'\x1b&k4S', b'\x1b&k2S']
    printer = bytes([0x07, 0x10, 72, 80]) + b''.join(c + b'\x00' for c in controls)
    body += struct.pack('<H', 2 + len(printer)) + printer
    body += bytes([0x05, 0x00, 0x02, 0x01, 0x00])         # hardcopy block
    body += bytes([0x03, 0x00, 0x33])                     # cursor block
    return short_header(1, len(body)) + body


# Option lists: base name, option code, version byte (high nibble major, low
# nibble minor), version text and body size. Versions above 2.2, so every
# one shows its version in the project tree.
OPTIONS = [
    ('ERST', 3, 0x40, b'4.00', 2048),
    ('CSKA', 4, 0x32, b'3.20', 1024),
    ('CPRO', 5, 0x31, b'3.10', 1536),
    ('CSER', 6, 0x25, b'2.50', 768),
    ('CTR8', 7, 0x30, b'3.00', 1024),
    ('CRKO', 14, 0x24, b'2.40', 512),
]


def option_list(base, code, version, version_text, body_size):
    """Header as the program reads it; the body starts with the base name and
    the version, then a fill that differs per option (so that a list sent to
    the wrong place is noticed)."""
    assert len(version_text) == 4 and version > 0x22
    body = bytearray(b'PX920 OPTION ' + base.encode('ascii') + b' V' + version_text + b'\x00')
    while len(body) < body_size:
        body.append((len(body) * 37 + code) & 0xFF)
    header = struct.pack('<BHB', code, 12 + body_size, version) + b'\x00' * 4 + version_text
    return header + bytes(body[:body_size])


def main():
    files = {
        'FSYM.920': fixed_table(read_patterns(os.path.join(HERE, 'fsym.txt'))),
        'ASYM.920': user_table(),
        'SDAT.920': system_data(),
        'XTEX.920': standard_texts(),
    }
    for base, code, version, text, size in OPTIONS:
        files[base + '.920'] = option_list(base, code, version, text, size)
    for name, data in files.items():
        with open(os.path.join(HERE, name), 'wb') as f:
            f.write(data)
        print('%s: %d bytes' % (name, len(data)))


if __name__ == '__main__':
    main()

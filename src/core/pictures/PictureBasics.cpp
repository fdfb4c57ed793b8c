/*
 * Builds the display texts of element printouts and tables: colour names, yes/no, UTF-8 converted
 * to display bytes, and fixed-width label/value cells.
 */
#include "pictures/PictureBasics.h"

#include "util/Charset.h"
#include "util/Format.h"

namespace pic {

// Only the low three bits count, so colour 9 prints as "Farbe 2".
std::string ColourName(int colour) { return "Farbe " + std::to_string((colour & kColourMask) + 1); }

std::string YesNo(bool value) { return value ? "Ja" : "Nein"; }

std::string Text(const char* utf8) { return Utf8ToCp1252(utf8); }

std::string WideCell(const std::string& label, long value) { return FormatString(" %-14.14s %-17d", {label, value}); }
std::string WideCell(const std::string& label, const std::string& value)
{
    return FormatString(" %-14.14s %-17.17s", {label, value});
}
std::string NarrowCell(const std::string& label, long value) { return FormatString(" %-11.11s %-6d", {label, value}); }
std::string NarrowCell(const std::string& label, const std::string& value)
{
    // The text cell gives the label one character less and the value one more than the number
    // cell, so both are 19 characters wide.
    return FormatString(" %-10.10s %-7.7s", {label, value});
}
std::string EmptyWideCell() { return WideCell(std::string(), std::string()); }
std::string EmptyNarrowCell() { return NarrowCell(std::string(), std::string()); }
std::string WideTextCell(const std::string& text) { return FormatString(" %-31.31s ", {text}); }

}  // namespace pic

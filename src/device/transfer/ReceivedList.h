#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class CErrorInfo;

// A list read from the module is untrusted until it has shown to be the list
// that was asked for and a list file the project can use. These checks stand
// between the read and the project directory, for the desktop and the
// command line alike.

// The image's own claims against the request: the type code the identifier
// calls for, for lists with the long header the identifier itself (ignoring
// case, as the probe compares it with the file name), and a header length
// equal to the bytes received. False with a German reason for the user.
bool CheckReceivedImage(const std::string& moduleIdentifier, const uint8_t* data, size_t size, std::string& reason);

// Checks the image, then writes it under fileName into a scratch directory
// inside projectDir, probes and loads it there with the factory of its list
// kind (the same classes the project tree uses), and only then moves it over
// the project's file (its existing spelling on disk is kept). On any failure
// the old file stays untouched and err is set: 62012 naming the file with the
// reason as its extra line, or 62042 when the disk refuses.
bool StoreReceivedList(const std::string& projectDir, const std::string& fileName,
                       const std::string& moduleIdentifier, const uint8_t* data, size_t size, CErrorInfo& err);

// The same checks without storing anything: the image is probed and loaded
// in a scratch directory outside every project (under TMPDIR). For comparing
// the module's lists with the project's. On failure err is set as there.
bool CheckReceivedList(const std::string& fileName, const std::string& moduleIdentifier, const uint8_t* data,
                       size_t size, CErrorInfo& err);

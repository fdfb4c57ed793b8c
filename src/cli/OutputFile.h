#pragma once
// The files the command-line tool writes for the user: documents, printouts,
// pictures, card images. A failed write never leaves a partial file under
// the name the user gave, and never replaces what is not a regular file.
#include <cstddef>
#include <string>

// Writes data to path. A regular file (or a new name) is written to a
// temporary file in its directory, synced and renamed over it, so a failed
// write leaves the old content; a symbolic link is followed and its target
// replaced that way (the link stays); a device or FIFO is written in place;
// a directory or socket is refused. False with the reason (UTF-8).
bool WriteOutputFile(const std::string& path, const void* data, size_t size, std::string& reason);
// The same, reporting a failure on stderr ("Die Datei PATH kann nicht
// geschrieben werden: REASON").
bool WriteOutputFileOrReport(const std::string& path, const std::string& bytes);
void ReportOutputFailure(const std::string& path, const std::string& reason);

// Flushes standard output and tells whether every write to it succeeded
// (a full disk or a closed pipe behind a redirection); reports a failure.
bool FinishStandardOutput();

#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/ListNode.h"
#include "util/FileSystem.h"

// A list stored as a file of its own in the project directory.
class CFileList : public CListNode {
public:
    CFileList(CNode* parent, std::string fileName);

    virtual std::string GetIdentifier() const;
    // Lists that keep their identifier in memory take a new one; default: nothing to keep.
    virtual void SetIdentifier(const std::string& identifier);

    std::string GetColumnText(int column) const override;
    std::string GetStatusText(int pane) const override;
    std::string GetClipboardFormatName() const override;
    int Compare(const CNode& other) const override;

    std::string GetBaseName() const;
    std::string GetExtension() const;
    const std::string& GetFileName() const { return m_fileName; }
    // Project directory + file name.
    std::string GetPath() const;
    // New base name (upper-cased), new list name and, for lists that keep one
    // in their header, the new identifier as typed (empty: unchanged). Saves
    // under the new name, removes the old file and keeps the composite lists
    // in step. On failure the file, the name and the identifier stay as they were.
    bool SetProperties(const std::string& newBaseName, const std::string& newName,
                       const std::string& newIdentifier = {});
    // After a successful save: file length and date from the disk, parent notified.
    void AfterSave();

protected:
    // Probe step: takes the file's date and answers whether its size is the
    // length its header states; a file of any other size is damaged.
    bool TakeFileStatus(const std::string& path, uint16_t statedLength);
    // The same from a status already taken with the header (no second look-up).
    bool TakeFileStatus(const fsx::FileStatus& status, uint16_t statedLength);
    // Whole-file load for lists that parse their image in one piece: on any
    // error what was read is discarded and the answer is false.
    bool LoadFileImage(const std::function<void(std::span<const uint8_t>)>& parse);
    // Writes an image built in memory; nothing is written when building it
    // fails. Clears m_modified and refreshes length and date on success.
    bool SaveFileImage(const std::function<std::vector<uint8_t>()>& serialize);
    // Load and save of a list kept whole in memory: a loaded list is not read
    // again, and an unloaded one is never written (it holds none of its
    // contents: writing it would empty the file).
    bool LoadFileImageOnce(const std::function<void(std::span<const uint8_t>)>& parse)
    {
        return m_loaded || LoadFileImage(parse);
    }
    bool SaveLoadedFileImage(const std::function<std::vector<uint8_t>()>& serialize)
    {
        return m_loaded && SaveFileImage(serialize);
    }
    // A list made in memory rather than read: valid, and loaded with nothing to read.
    void MarkNew()
    {
        m_valid = 1;
        m_loaded = 1;
    }

public:

    std::string m_fileName;
    std::string m_fileDate;
    int m_fileLength;
    int m_displayConvert;
};

// Ordering helper shared by the list file classes: base names ignoring case
// when both nodes have the same type, else equal.
int CompareBaseNames(const CFileList& a, const CNode& b);

#include "model/FileList.h"

#include "listfile/ListFileBuffer.h"
#include "listfile/ListLength.h"
#include "model/DocumentLink.h"
#include "model/ProjectContext.h"
#include "util/Charset.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/Strings.h"

// ------------------------------------------------------------ CFileList

CFileList::CFileList(CNode* parent, std::string fileName)
    : CListNode(parent, 2, std::string()), m_fileName(std::move(fileName)), m_fileLength(0), m_displayConvert(0)
{
}

std::string CFileList::GetIdentifier() const { return {}; }

void CFileList::SetIdentifier(const std::string&) {}

std::string CFileList::GetColumnText(int column) const
{
    switch (column) {
    case 0:
        return m_displayConvert ? ToDisplayCharset(m_name, GetContext().IsCyrillic()) : m_name;
    case 1: {
        std::string base = GetBaseName();
        std::string id = GetIdentifier();
        if (id.size() <= base.size()) base.replace(base.size() - id.size(), id.size(), id);
        return base;
    }
    case 2:
        return GetExtension();
    case 3:
        return m_fileDate;
    case 4:
        return std::to_string(m_fileLength);
    default:
        return {};
    }
}

std::string CFileList::GetStatusText(int pane) const
{
    if (pane == 1) return GetBaseName();
    if (pane == 2) return m_displayConvert ? ToDisplayCharset(m_name, GetContext().IsCyrillic()) : m_name;
    return CListNode::GetStatusText(pane == 0 ? 0 : -1);
}

std::string CFileList::GetClipboardFormatName() const { return {}; }

int CompareBaseNames(const CFileList& a, const CNode& b)
{
    if (a.GetType() != b.GetType()) return 0;
    return ICompare(a.GetBaseName(), static_cast<const CFileList&>(b).GetBaseName());
}

int CFileList::Compare(const CNode& other) const { return CompareBaseNames(*this, other); }

std::string CFileList::GetBaseName() const
{
    size_t dot = m_fileName.find('.');
    if (dot == std::string::npos || dot == 0) return m_fileName;
    return m_fileName.substr(0, dot);
}

std::string CFileList::GetExtension() const
{
    size_t dot = m_fileName.find('.');
    if (dot == std::string::npos) return {};
    return m_fileName.substr(dot + 1);
}

std::string CFileList::GetPath() const
{
    return GetContext().PathOf(m_fileName);
}

bool CFileList::TakeFileStatus(const std::string& path, uint16_t statedLength)
{
    auto st = fsx::Stat(path);
    return st && TakeFileStatus(*st, statedLength);
}

bool CFileList::TakeFileStatus(const fsx::FileStatus& status, uint16_t statedLength)
{
    m_fileDate = fsx::FormatFileTime(status.mtime);
    return static_cast<uint64_t>(status.size) == statedLength;
}

bool CFileList::LoadFileImage(const std::function<void(std::span<const uint8_t>)>& parse)
{
    try {
        CListFileBuffer buf(GetPath(), CListFileBuffer::modeRead);
        // The file may have changed since the probe: a length that is not its size marks it damaged.
        if (!ListLengthOf(buf.Bytes()).Matches()) CFileException::ThrowGeneric("list length differs from the file size");
        parse(buf.Bytes());
        m_loaded = 1;
    } catch (const std::exception&) {
        Unload();
        return false;
    }
    return true;
}

bool CFileList::SaveFileImage(const std::function<std::vector<uint8_t>()>& serialize)
{
    if (GetContext().IsReadOnly()) return false;
    try {
        CListFileBuffer buf(GetPath(), CListFileBuffer::modeWrite);
        buf.Writer().Data() = serialize();
        buf.Close();
    } catch (const std::exception&) {
        return false;
    }
    AfterSave();
    return true;
}

void CFileList::AfterSave()
{
    m_modified = 0;
    if (auto st = fsx::Stat(GetPath())) {
        m_fileLength = static_cast<int>(st->size);
        m_fileDate = fsx::FormatFileTime(st->mtime);
    }
    if (m_parent && m_parent->IsList()) static_cast<CListNode*>(m_parent)->ChildChanged(this);
}

bool CFileList::SetProperties(const std::string& newBaseNameIn, const std::string& newName,
                              const std::string& newIdentifier)
{
    std::string newBase = ToUpper(newBaseNameIn);
    // The dialogs refuse such names; a name with a path character must never
    // reach the file system whoever calls.
    if (newBase.empty() || !IsValidNamePart(newBase)) return false;
    // A project opened to inspect it keeps its files as they are.
    if (GetContext().IsReadOnly()) return false;
    std::string oldBase = GetBaseName();
    // A file of that name that is not this list's (one the project refused,
    // or a stray copy) is never written over.
    if (!IEquals(newBase, oldBase) && !GetContext().FindFile(newBase + "." + GetExtension()).empty()) return false;
    bool wasLoaded = m_loaded != 0;
    // The contents come from the file under its old name and identifier; a
    // list that cannot be read would be saved empty, so nothing is changed.
    if (!wasLoaded && !Load()) return false;

    const std::string oldFileName = m_fileName, oldName = m_name, oldIdentifier = GetIdentifier();
    const int oldModified = m_modified;
    const std::string oldPath = GetPath();
    // Set only after loading: the load reads the identifier back from the old header.
    if (!newIdentifier.empty()) SetIdentifier(newIdentifier);
    m_name = newName;
    m_modified = 1;
    if (newBase != oldBase) m_fileName = newBase + "." + GetExtension();
    bool ok = Save();
    if (ok && newBase != oldBase && oldBase.size() >= 3) {
        GetContext().RenameInComposites(oldBase, newBase);
        // Only remove the old file when it is not the one just written
        // (a change of letter case only).
        if (!IEquals(oldFileName, m_fileName)) fsx::RemoveFile(oldPath);
    } else if (!ok) {
        // The save wrote nothing: the list keeps the name of the file it still has.
        m_fileName = oldFileName;
        m_name = oldName;
        if (!newIdentifier.empty()) SetIdentifier(oldIdentifier);
        m_modified = oldModified;
    }
    if (!wasLoaded) Unload();
    if (m_parent && m_parent->IsList()) static_cast<CListNode*>(m_parent)->ChildChanged(this);
    if (m_document) m_document->SetTitle(m_displayConvert ? ToDisplayCharset(m_name, GetContext().IsCyrillic()) : m_name);
    return ok;
}

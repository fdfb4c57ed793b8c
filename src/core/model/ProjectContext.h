#pragma once
#include <string>

class CProjekt;
class IClipboard;
class IProjectUi;
class IUserInteraction;

// What a node needs of its surroundings: the project it belongs to, the
// settings it follows, the clipboard, the person in front of the program and
// the upkeep of the composite lists. The project root answers for its tree;
// nodes outside any project (the module directory, a card's contents) ask the
// default context, which the application replaces with its own.
class IProjectContext {
public:
    virtual ~IProjectContext() = default;

    // The project directory, ending with '/'; empty outside a project.
    virtual const std::string& GetDirectory() const = 0;
    // The project name as the system data list holds it (trailing blanks kept).
    virtual const std::string& GetProjectName() const = 0;
    // The extension of the project's list files ("920" or "SYS"); empty outside a project.
    virtual const std::string& GetExtension() const = 0;
    // Opened only to inspect it: nothing of the project may be written.
    virtual bool IsReadOnly() const = 0;

    // Settings: the Cyrillic character set, "MAX DW Number", online mode.
    virtual bool IsCyrillic() const = 0;
    virtual unsigned GetMaxDwNumber() const = 0;
    virtual bool IsOnline() const = 0;
    // The device link: open at all, and running the 3964R procedure.
    virtual bool IsLinkOpen() const = 0;
    virtual bool IsLink3964R() const = 0;

    virtual IClipboard& Clipboard() const = 0;
    virtual IUserInteraction& Ui() const = 0;
    // Null where no dialog can be shown.
    virtual IProjectUi* ProjectUi() const = 0;

    // Composite upkeep: a list file took a new base name (the same name
    // refreshes the entries' date and length), or its file is gone.
    virtual void RenameInComposites(const std::string& oldBase, const std::string& newBase) = 0;
    virtual void RemoveFromAllComposites(const std::string& baseName) = 0;

    // The project root that answers as this context; null for any other context.
    virtual CProjekt* ProjectRoot() const { return nullptr; }

    // The on-disk spelling of a file name of the project directory, matched
    // ignoring case; empty when there is none.
    virtual std::string FindFile(const std::string& fileName) const;

    // base + "." + extension.
    std::string MakeFileName(const std::string& baseName) const { return baseName + "." + GetExtension(); }
    // The directory + the on-disk spelling of a file name.
    std::string PathOf(const std::string& fileName) const;
};

// The context of nodes outside any project. Until one is installed it
// answers neutrally: no directory, standard character set, offline, a
// clipboard inside the process and nobody to ask.
IProjectContext& DefaultProjectContext();
// Installs context as the default (null restores the neutral one).
void SetDefaultProjectContext(IProjectContext* context);

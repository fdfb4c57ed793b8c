/*
 * Sets up the shared fixtures for the UI tests. A scripted message-box seam records every text and
 * style and answers from a queue. InitUiTestEnvironment and ShutdownUiTestEnvironment attach and
 * detach the application singletons' seams. A small text-backed list kind (CTestList holding
 * CTestEntry rows) is registered for the picture category, and helpers write projects and find
 * views, rows and children. A test steers how a CTestList validates and saves through a static
 * Controls map keyed by base name, so the settings outlive the list objects.
 */
#include "support/UiTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>
#include <QTreeWidget>

#include "app/Application.h"
#include "app/DesktopApp.h"
#include "app/MainFrame.h"
#include "listfile/ByteStream.h"
#include "project/ListKinds.h"
#include "project/NewProject.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/Strings.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

// ------------------------------------------------------------ scripted UI

int CScriptedUi::MessageBox(const std::string& text, unsigned style)
{
    // Converts from Windows-1252 first, so m_texts holds UTF-8 whichever entry point was called.
    return MessageBoxUtf8(Cp1252ToUtf8(text), style);
}

int CScriptedUi::MessageBoxUtf8(const std::string& utf8, unsigned style)
{
    m_texts.push_back(QString::fromStdString(utf8));
    m_styles.push_back(style);
    // Queued answers come first. With m_answers {IDNO} and the default IDOK, the first box returns
    // IDNO and every later box returns IDOK.
    if (m_answers.empty()) return m_default;
    int a = m_answers.front();
    m_answers.pop_front();
    return a;
}

void CScriptedUi::Reset()
{
    // Restores a fresh script: no queued answers, IDOK as the default, and no recorded boxes.
    m_answers.clear();
    m_default = IDOK;
    m_texts.clear();
    m_styles.clear();
}

CScriptedUi& ScriptedUi()
{
    // A single instance; App() points at it from InitUiTestEnvironment until
    // ShutdownUiTestEnvironment.
    static CScriptedUi ui;
    return ui;
}

void InitUiTestEnvironment(QApplication& app)
{
    // The executable directory decides the installation root; the tests run
    // from <build>/tests/ui, which has none, like a program outside bin/.
    App().SetExecutableDir(QCoreApplication::applicationDirPath().toStdString());
    InitDesktopServices(app);
    // Because this comes after InitDesktopServices, the scripted boxes are the UI that App() holds
    // once setup returns.
    App().SetUi(&ScriptedUi());
    // Every list file of the picture category becomes a CTestList, which is how the lists written
    // by MakeTestProject are loaded.
    RegisterCategoryFactory(NT_CAT_BILDER, [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CTestList(parent, fileName);
    });
}

void ShutdownUiTestEnvironment()
{
    // Clears App()'s pointers to the project, the UI and the clipboard before the process ends.
    App().SetProject(nullptr);
    App().SetUi(nullptr);
    App().SetClipboard(nullptr);
}

// ------------------------------------------------------------- test kind

std::string CTestEntry::GetColumnText(int column) const
{
    // Column 0 shows the name and column 1 its length in bytes; "Pumpe" shows "5".
    return column == 0 ? m_name : std::to_string(m_name.size());
}

bool CTestEntry::WriteRecord(std::vector<uint8_t>& out) const
{
    // The record is a 16-bit size, low byte first, that counts its own two bytes, followed by the
    // name bytes. The name "AB" gives 04 00 41 42.
    uint16_t size = GetRecordSize();
    out.push_back(static_cast<uint8_t>(size & 0xFF));
    out.push_back(static_cast<uint8_t>(size >> 8));
    out.insert(out.end(), m_name.begin(), m_name.end());
    return true;
}

bool CTestEntry::ReadRecord(std::span<const uint8_t> record)
{
    if (record.size() < 2) return false;
    // The size prefix is skipped, and every byte after it becomes the name.
    m_name.assign(record.begin() + 2, record.end());
    return true;
}

std::map<std::string, CTestList::Controls>& CTestList::AllControls()
{
    // Keyed by base name, so settings survive when the project builds new CTestList objects during
    // a re-scan.
    static std::map<std::string, Controls> controls;
    return controls;
}

CTestList::CTestList(CListNode* parent, const std::string& fileName) : CFileList(parent, fileName)
{
    m_imageIndex = 3;
    // Stays 0 when the file cannot be read or does not start with the marker.
    m_valid = 0;
    std::vector<uint8_t> data;
    if (!fsx::ReadWholeFile(GetPath(), data)) return;
    std::string text(data.begin(), data.end());
    if (text.rfind("TESTLIST\n", 0) != 0) return;
    // 9 is the length of "TESTLIST\n". The second line is the list name, up to the next newline or
    // the end of the file: "TESTLIST\nListe A\nx\n" gives "Liste A".
    size_t nl = text.find('\n', 9);
    m_name = text.substr(9, nl == std::string::npos ? std::string::npos : nl - 9);
    m_fileLength = static_cast<int>(data.size());
    m_valid = 1;
}

bool CTestList::IsCommandEnabled(int command, int s, int first)
{
    switch (command) {
    case CMD_NEW:
    case CMD_CLOSE:
    case CMD_SAVE:
    // Always enabled.
    case CMD_CLOSE_PROJECT: return true;
    case CMD_OPEN:
    case CMD_PROPERTIES:
    // Enabled only when exactly one row is selected.
    case CMD_WORK_LIST: return s == 1;
    case CMD_DELETE:
    case CMD_COPY:
    // Enabled when at least one row is selected.
    case CMD_CUT: return s > 0;
    case CMD_PASTE: return ClipboardHasFormat(App().Clipboard());
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

bool CTestList::Validate(CErrorInfo& err, int)
{
    // Validation fails only when a test has set validateOk to false.
    if (Ctl().validateOk) return true;
    err.Set(62012, GetFileName(), 0);
    return false;
}

bool CTestList::Load()
{
    // Old children are dropped first, so reloading does not duplicate rows.
    DestroyChildren();
    std::vector<uint8_t> data;
    if (!fsx::ReadWholeFile(GetPath(), data)) return false;
    std::string text(data.begin(), data.end());
    // The search from 9 finds the newline that ends the name line, so the loop starts at the first
    // entry. In "TESTLIST\nL\na\n", pos is 10 and the one line read is "a".
    size_t pos = text.find('\n', 9);
    while (pos != std::string::npos && pos + 1 < text.size()) {
        size_t nl = text.find('\n', pos + 1);
        std::string line = text.substr(pos + 1, nl == std::string::npos ? std::string::npos : nl - pos - 1);
        // Empty lines are skipped. A last line without a newline is read up to the end of the
        // file.
        if (!line.empty()) m_children.push_back(new CTestEntry(this, line));
        pos = nl;
    }
    m_loaded = 1;
    m_modified = 0;
    return true;
}

bool CTestList::Save()
{
    // Counted before the saveOk check, so refused saves are counted too.
    ++Ctl().saves;
    if (!Ctl().saveOk) return false;
    std::string text = "TESTLIST\n" + m_name + "\n";
    // Writes the same layout that Load reads: the marker, the name held since construction, then
    // one child name per line.
    for (CNode* c : m_children) text += c->m_name + "\n";
    if (!fsx::WriteFileAtomic(GetPath(), reinterpret_cast<const uint8_t*>(text.data()), text.size())) return false;
    // Runs only after the write succeeded.
    AfterSave();
    return true;
}

CNode* CTestList::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    auto* entry = new CTestEntry(this, {});
    // A record too short to parse leaves the list untouched; the entry is deleted and nothing is
    // inserted.
    if (!entry->ReadRecord(record)) {
        delete entry;
        return nullptr;
    }
    InsertChildAfter(entry, insertAfter);
    m_modified = 1;
    return entry;
}

int CTestList::ChildChanged(CNode* child)
{
    // Any change to a child marks the list modified before the base class handles it.
    m_modified = 1;
    return CListNode::ChildChanged(child);
}

bool WriteTestList(const std::string& dir, const std::string& base, const std::vector<std::string>& entries)
{
    // Base "B1" with entries {"x"} writes B1.920 containing "TESTLIST\nListe B1\nx\n".
    std::string text = "TESTLIST\nListe " + base + "\n";
    for (const auto& e : entries) text += e + "\n";
    return fsx::WriteFileAtomic(fsx::JoinPath(dir, base + ".920"), reinterpret_cast<const uint8_t*>(text.data()),
                                text.size());
}

bool MakeTestProject(const std::string& dirIn, const std::string& name,
                     const std::map<std::string, std::vector<std::string>>& lists, bool withComposite)
{
    std::string dir = fsx::WithSlash(dirIn);
    fsx::MakeDirectories(dir);
    CErrorInfo err;
    // The name is stored in Windows-1252, padded to 32 characters.
    if (!CreateNewSystemDataList(dir, "920", PadRight(Utf8ToCp1252(name), 32), err)) return false;
    // The composite lists "SDAT" first, then the test lists in the map's sorted key order.
    std::vector<std::string> names {"SDAT"};
    for (const auto& [base, entries] : lists) {
        if (!WriteTestList(dir, base, entries)) return false;
        names.push_back(base);
    }
    if (withComposite) {
        // Only done when requested; the project is read back from dir so the names can be added to
        // its composite.
        CProjekt root(dir, "920");
        if (!root.m_valid || !root.Load()) return false;
        root.AddAllToComposite(0, names);
    }
    return true;
}

// ---------------------------------------------------------------- helpers

CReportView* ViewOf(const CNode* node)
{
    // Null when there is no node, no document, or a document that is not a CReportDoc.
    if (!node || !node->m_document) return nullptr;
    auto* doc = dynamic_cast<CReportDoc*>(node->m_document);
    return doc ? doc->View() : nullptr;
}

CNode* ChildNamed(CListNode* list, const std::string& name)
{
    if (!list) return nullptr;
    for (CNode* c : list->m_children)
        if (TrimRight(c->m_name) == name) return c;
    return nullptr;
}

QStringList RowTexts(CReportView* view, int column)
{
    QStringList rows;
    if (!view) return rows;
    // Only top-level items are read.
    for (int i = 0; i < view->topLevelItemCount(); ++i) rows << view->topLevelItem(i)->text(column);
    return rows;
}

CReportView* OpenRow(CMainFrame& frame, CListNode* parent, CNode* child)
{
    CReportView* view = ViewOf(parent);
    if (!view) return nullptr;
    // The parent's window is made active first, so the main frame's OPEN command acts on that
    // view's selection.
    frame.MdiArea()->setActiveSubWindow(view->Doc()->Frame());
    view->SelectRow(parent->IndexOf(child));
    frame.OnCommand(cmd::OPEN);
    return ViewOf(child);
}

void Retype(QWidget* edit, const QString& text)
{
    auto* e = qobject_cast<QLineEdit*>(edit);
    // On failure QVERIFY2 returns from this function, so no keys are sent.
    QVERIFY2(e, "not a line edit");
    e->setFocus();
    e->selectAll();
    // Selecting all and pressing Delete empties the edit; keyClicks then sends one key event per
    // character.
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

QString BuiltPx920()
{
    QByteArray bin = qgetenv("PX920_BIN");
    // When PX920_BIN is unset or empty, the result is "./bin/px920".
    return (bin.isEmpty() ? QStringLiteral("./bin") : QString::fromLocal8Bit(bin)) + QStringLiteral("/px920");
}

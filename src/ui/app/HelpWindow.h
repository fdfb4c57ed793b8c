#pragma once
#include <QString>
#include <QWidget>

class QTextBrowser;
class QTreeWidget;

// The manual inside the program: the HTML help file in a text browser with
// its table of contents (the headings of the file) beside it. Used with F1
// and whenever the desktop has no browser to open the help file with.
class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    // Shows the file; false when it cannot be read.
    bool Open(const QString& path);
    QTextBrowser* Browser() const { return m_browser; }
    QTreeWidget* Contents() const { return m_contents; }
    // Scrolls to a heading (its position in the document, as the contents rows keep it).
    void ShowHeading(int position);

private:
    void BuildContents();

    QTreeWidget* m_contents;
    QTextBrowser* m_browser;
};

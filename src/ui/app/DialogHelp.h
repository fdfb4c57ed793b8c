#pragma once
#include <functional>
#include <QObject>
#include <QString>
#include <QUrl>

class QWidget;

// Which chapter of the manual explains a dialog: the dialog's class (or one of
// its base classes, or its object name) and the anchor of the chapter.
struct DialogHelpTopic {
    const char* dialog;
    const char* anchor;
};

// F1 in a dialog opens the manual at the chapter of that dialog. One filter on
// the whole application does it, so that no dialog needs its own key.
class CDialogHelp : public QObject {
    Q_OBJECT
public:
    explicit CDialogHelp(QObject* parent = nullptr);

    // The dialog → chapter table, the manual's chapters as data.
    static const DialogHelpTopic* Topics(size_t& count);
    // The chapter of a dialog: its class, then each base class, then its
    // object name; empty (the start of the manual) for a dialog without one.
    static QString AnchorFor(const QObject* dialog);
    // The manual's file with the anchor as its fragment.
    static QUrl ChapterUrl(const QString& anchor);

    // Opens the chapter; owner is the dialog the help was asked for (the
    // manual's own window is its child when the desktop cannot open it, so
    // that a modal dialog does not block it). False when nothing opened.
    bool OpenChapter(const QString& anchor, QWidget* owner);

    // How the chapter's address is handed to the desktop's opener; replaced by tests.
    std::function<bool(const QUrl& url)> m_openUrl;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

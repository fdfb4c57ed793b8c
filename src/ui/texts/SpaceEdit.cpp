/*
 * A one-line edit that shows every space as an underscore. SetText and Text convert on the way in
 * and out. Copy, cut, paste, the space key and its own context menu also convert, so the clipboard
 * always carries spaces. Dragging is off so no text enters or leaves unconverted. Read turns every
 * underscore back into a space, so an underscore in the field always reads back as a space.
 */
#include "texts/SpaceEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>


namespace {
// "A B" is shown as "A_B"; Read maps "A_B" back to "A B".
QString Shown(QString s) { return s.replace(QLatin1Char(' '), QLatin1Char('_')); }
QString Read(QString s) { return s.replace(QLatin1Char('_'), QLatin1Char(' ')); }
}  // namespace

CSpaceEdit::CSpaceEdit(QWidget* parent) : QLineEdit(parent)
{
    // Drops would bypass the conversion.
    setAcceptDrops(false);
    // Dragging out would carry the underscores unconverted.
    setDragEnabled(false);
}

void CSpaceEdit::SetText(const QString& text) { setText(Shown(text)); }

QString CSpaceEdit::Text() const { return Read(text()); }

void CSpaceEdit::Copy()
{
    // Without a selection the whole text is copied.
    QString s = hasSelectedText() ? selectedText() : text();
    QApplication::clipboard()->setText(Read(s));
}

void CSpaceEdit::Cut()
{
    Copy();
    // Cut is a copy followed by deleting the selection. A read-only field or no selection only
    // copies.
    if (!isReadOnly() && hasSelectedText()) del();
}

void CSpaceEdit::Paste()
{
    if (isReadOnly()) return;
    // Pasted as it is: a character the module cannot show is named by the
    // dialog's checks on OK rather than turned into "?" here unseen.
    QString s = QApplication::clipboard()->text();
    // Line breaks are dropped because the field holds one line.
    s.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    // insert replaces any selection and goes into the undo history.
    insert(Shown(s));
}

void CSpaceEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        Cut();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    // Ctrl+Space and Alt+Space are left to QLineEdit so shortcuts keep working.
    if (event->key() == Qt::Key_Space && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // In a read-only field the space is swallowed.
        if (!isReadOnly()) insert(QStringLiteral("_"));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Replaces QLineEdit's standard menu, whose Cut, Copy and Paste would skip the space conversion.
void CSpaceEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* undoAct = menu.addAction(QStringLiteral("&Rückgängig"), this, &QLineEdit::undo);
    undoAct->setEnabled(isUndoAvailable() && !isReadOnly());
    menu.addSeparator();
    QAction* cutAct = menu.addAction(QStringLiteral("&Ausschneiden"), this, &CSpaceEdit::Cut);
    cutAct->setEnabled(!isReadOnly() && hasSelectedText());
    menu.addAction(QStringLiteral("&Kopieren"), this, &CSpaceEdit::Copy);
    QAction* pasteAct = menu.addAction(QStringLiteral("&Einfügen"), this, &CSpaceEdit::Paste);
    // Paste is offered only when the clipboard holds text.
    pasteAct->setEnabled(!isReadOnly() && !QApplication::clipboard()->text().isEmpty());
    QAction* delAct = menu.addAction(QStringLiteral("&Löschen"), this, &QLineEdit::del);
    delAct->setEnabled(!isReadOnly() && hasSelectedText());
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Alles markieren"), this, &QLineEdit::selectAll);
    menu.exec(event->globalPos());
}

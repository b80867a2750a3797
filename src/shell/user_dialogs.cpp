/*
 * Translates the program's own message and file requests into Qt's modal dialogs, and the user's
 * answer back into a reply or a path. Each dialog blocks until it is closed, and the only state
 * kept is the parent widget. Both file dialogs pass their filter through QtFileFilter on the way.
 */
#include "shell/user_dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

QString QtFileFilter(const QString &filter)
{
    const QStringList pieces = filter.split('|');
    QStringList entries;
    // Pieces come in pairs, description then patterns. The bound i + 1 drops a last description
    // without patterns: "a|b;c|d" gives just "a (b c)", and an empty filter gives an empty text.
    for (int i = 0; i + 1 < pieces.size(); i += 2) {
        QString patterns = pieces[i + 1];
        patterns.replace(';', ' ');
        // Qt reads the patterns from the description's last brackets: a description that
        // already names patterns there loses them, so that they show once.
        QString description = pieces[i];
        // With this, "Maps (*.scm)|*.scm;*.scx" becomes "Maps (*.scm *.scx)". Brackets that do not
        // start with an asterisk, as in "Maps (old)", stay.
        static const QRegularExpression named(QStringLiteral("\\s*\\(\\*[^()]*\\)\\s*$"));
        description.remove(named);
        // Both texts go in with one arg call, so that a "%2" inside a description is not taken for
        // a placeholder.
        entries << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

MessageReply QtUserDialogs::Message(const MessageRequest &request)
{
    QMessageBox box(m_parent);
    QString text = request.text;
    // The pairs go first: replacing lone CRs first would turn each CR LF into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(text);
    box.setWindowTitle(request.caption);
    switch (request.icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Qt takes the only button with the No role as the escape button, so closing the box also
        // answers No.
        return box.exec() == QMessageBox::Yes ? MessageReply::Yes : MessageReply::No;
    }
    if (request.buttons == MessageButtons::SaveDiscardCancel) {
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        // Escape and the window's close button arrive as Cancel through the escape button set
        // above, so leaving the box never discards anything.
        switch (box.exec()) {
        case QMessageBox::Save: return MessageReply::Save;
        case QMessageBox::Discard: return MessageReply::Discard;
        default: return MessageReply::Cancel;
        }
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageReply::Ok;
}

QString QtUserDialogs::OpenFile(const FileDialogRequest &request)
{
    return QFileDialog::getOpenFileName(m_parent, request.title, request.initialDir, QtFileFilter(request.filter));
}

QString QtUserDialogs::SaveFile(const FileDialogRequest &request)
{
    // Qt does not ask before returning the path of an existing file; a caller that wants such a
    // question has to ask it.
    return QFileDialog::getSaveFileName(m_parent, request.title, request.initialDir, QtFileFilter(request.filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

int QtUserDialogs::ShowModal(QDialog &dialog)
{
    return dialog.exec();
}

/*
 * Shows wizard messages as modal Qt boxes and translates the pressed button back. Ask lists its
 * box in m_open while the box's event loop runs, so that CloseOpenMessages can end it from inside
 * that loop.
 */
#include "updater/wizard/wizard_dialogs.h"

#include <QMessageBox>

WizardReply QtWizardDialogs::Ask(const WizardMessage &message)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (message.icon) {
    case WizardIcon::None: icon = QMessageBox::NoIcon; break;
    case WizardIcon::Information: icon = QMessageBox::Information; break;
    case WizardIcon::Warning: icon = QMessageBox::Warning; break;
    case WizardIcon::Question: icon = QMessageBox::Question; break;
    case WizardIcon::Error: icon = QMessageBox::Critical; break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (message.buttons == WizardButtons::OkCancel)
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
    else if (message.buttons == WizardButtons::YesNoCancel)
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;

    QString text = message.text;
    // The pairs must go first: "\r\r\n" becomes "\r\n" and then two line breaks, where the reverse
    // order would give three.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon, message.caption, text, buttons, m_parent);
    // Error texts may carry a server's words; they are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    m_open.append(&box);
    const int pressed = box.exec();
    m_open.removeAll(&box);
    switch (pressed) {
    case QMessageBox::Ok: return WizardReply::Ok;
    case QMessageBox::Yes: return WizardReply::Yes;
    case QMessageBox::No: return WizardReply::No;
    // Also reached by boxes that CloseOpenMessages ended.
    default: return WizardReply::Cancel;
    }
}

void QtWizardDialogs::CloseOpenMessages()
{
    // done() only ends each box's loop; Ask removes the entry after exec has returned, not during
    // this walk.
    for (const QPointer<QMessageBox> &box : m_open) {
        if (box)
            box->done(QMessageBox::Cancel);
    }
}

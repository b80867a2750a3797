#pragma once

#include <QString>

class QDialog;
class QWidget;

// Everything that asks or tells the user goes through this one seam: the real window
// shows Qt dialogs, tests answer with scripted replies.
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, SaveDiscardCancel };
enum class MessageReply { Ok, Yes, No, Save, Discard, Cancel };

struct MessageRequest {
    QString text;
    QString caption; // empty: the system's default title
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// The state of one file dialog object; it persists between uses, as the window's single
// open dialog keeps the title and folder that its last user set.
struct FileDialogRequest {
    QString title;
    QString filter; // "description|pattern;pattern|..." as the window writes it
    QString initialDir;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    virtual MessageReply Message(const MessageRequest &request) = 0;
    // Return the chosen path, or an empty text when the user cancels.
    virtual QString OpenFile(const FileDialogRequest &request) = 0;
    virtual QString SaveFile(const FileDialogRequest &request) = 0;
    // Shows a filled dialog modally and returns its result.
    virtual int ShowModal(QDialog &dialog) = 0;
};

class QtUserDialogs : public UserDialogs {
public:
    explicit QtUserDialogs(QWidget *parent) : m_parent(parent) {}
    MessageReply Message(const MessageRequest &request) override;
    QString OpenFile(const FileDialogRequest &request) override;
    QString SaveFile(const FileDialogRequest &request) override;
    int ShowModal(QDialog &dialog) override;

private:
    QWidget *m_parent;
};

// "a|b;c|d|e" → "a (b c);;d (e)": the filter in Qt's form.
QString QtFileFilter(const QString &filter);

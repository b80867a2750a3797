#pragma once

#include "shell/user_dialogs.h"

// Dialogs that answer at once, for benchmarks of the real window.
class QuietDialogs : public UserDialogs {
public:
    MessageReply Message(const MessageRequest &) override { return MessageReply::Ok; }
    QString OpenFile(const FileDialogRequest &) override { return {}; }
    QString SaveFile(const FileDialogRequest &) override { return {}; }
    int ShowModal(QDialog &) override { return 0; }
};

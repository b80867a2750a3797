#pragma once

#include "updater/wizard/wizard_dialogs.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

// Test environment for the embedded browser: no sandbox (tests may run as root), no GPU.
// Set before the application object exists; the program itself never does this.
inline const bool webEngineReady = [] {
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

// Answers the wizard's boxes from a script and keeps what it was asked; a box the script
// has no answer for fails the test.
class ScriptedDialogs : public WizardDialogs {
public:
    std::deque<WizardReply> replies;
    std::vector<WizardMessage> asked;
    WizardReply Ask(const WizardMessage &message) override
    {
        asked.push_back(message);
        if (replies.empty()) {
            ADD_FAILURE() << "unexpected message box: " << message.text.toStdString();
            return message.buttons == WizardButtons::Ok ? WizardReply::Ok : WizardReply::Cancel;
        }
        const WizardReply reply = replies.front();
        replies.pop_front();
        return reply;
    }
};

#pragma once

#include <QString>

class QWidget;

// Every message box of Rovex goes through this seam; tests answer with scripted replies.
enum class WizardIcon { None, Information, Warning, Question, Error };
enum class WizardButtons { Ok, OkCancel, YesNoCancel };
enum class WizardReply { Ok, Cancel, Yes, No };

struct WizardMessage {
    QString text;
    QString caption;
    WizardIcon icon = WizardIcon::None;
    WizardButtons buttons = WizardButtons::Ok;
};

class WizardDialogs {
public:
    virtual ~WizardDialogs() = default;
    virtual WizardReply Ask(const WizardMessage &message) = 0;
};

class QtWizardDialogs : public WizardDialogs {
public:
    void SetParent(QWidget *parent) { m_parent = parent; }
    WizardReply Ask(const WizardMessage &message) override;

private:
    QWidget *m_parent = nullptr;
};

#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QMessageBox;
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
    // Ends every message still open, each with the reply Cancel (its window is gone).
    // Dialogs that answer at once have none open.
    virtual void CloseOpenMessages() {}
};

class QtWizardDialogs : public WizardDialogs {
public:
    void SetParent(QWidget *parent) { m_parent = parent; }
    WizardReply Ask(const WizardMessage &message) override;
    void CloseOpenMessages() override;

private:
    QWidget *m_parent = nullptr;
    QList<QPointer<QMessageBox>> m_open; // innermost last
};

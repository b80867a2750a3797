#pragma once

#include <QByteArray>
#include <QtGlobal>

// Gives an environment variable its old value (or unsets it again) when the scope ends,
// so that a test may change it freely and a failed assertion does not leak the change.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const char *name) : name_(name), saved_(qgetenv(name)) {}
    ~ScopedEnvironment()
    {
        if (saved_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, saved_);
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    const char *name_;
    QByteArray saved_;
};

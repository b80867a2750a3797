/*
 * Keeps the message twice: as UTF-8 for what() and as a QString for message().
 */
#include "base/command_error.h"

CommandError::CommandError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{
}
